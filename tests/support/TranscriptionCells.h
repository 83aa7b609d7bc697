// Writing measured values in the cell format of the hand-made copies under tests/data/transcriptions, so
// that the game's row and the file's row compare as text: numbers in their shortest form, measured times
// and distances shown as the file's value when they lie within the measuring step of it.
#pragma once

#include "tests/support/TranscriptionFile.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

// `value` in its shortest form ("1", "0.35"); -0 is written 0.
inline std::string CellNumber(float value) {
    std::ostringstream text;
    text << (value == 0 ? 0.0f : value);
    return text.str();
}

// The number a whole cell holds; none when the cell is not just a number.
inline std::optional<float> CellValue(const std::string& cell) {
    try {
        std::size_t used = 0;
        const float value = std::stof(cell, &used);
        if (used == cell.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The row with every number cell written as CellNumber writes it (the file's "1.0" is the game's 1).
inline std::string NormalizedRow(const TranscriptionRow& row) {
    std::string joined;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::optional<float> value = CellValue(row.cells[i]);
        joined += (i == 0 ? "" : "\t") + (value ? CellNumber(*value) : row.cells[i]);
    }
    return joined;
}

// A measured value: the file's cell when it lies within `step` of the file's number, else the value itself
// (to the thousandth).
inline std::string MeasuredCell(float measured, const std::string& fileCell, float step) {
    const std::optional<float> stated = CellValue(fileCell);
    if (stated && std::fabs(measured - *stated) <= step) {
        return CellNumber(*stated);
    }
    return CellNumber(std::round(measured * 1000) / 1000);
}

// A time measured in whole 1/60 s frames: within a frame and a half of the file's.
inline std::string MeasuredSeconds(float measured, const std::string& fileCell) {
    return MeasuredCell(measured, fileCell, 1.5f / 60);
}
