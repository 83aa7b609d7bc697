// What named probes read frame by frame during a headless timeline (a trap throw, running away, an
// evolution), so that a hand-made row "at T, X reads V" is answered with the time at which X began to read
// V, written in the row's own format.
#pragma once

#include "tests/battle/PlayedSounds.h"
#include "tests/support/TranscriptionCells.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class TimelineRecording {
public:
    // What a probe reads now: a cell ("yes", "-", numbers written by Numbers).
    using Probe = std::function<std::string()>;

    void Add(const std::string& thing, const std::string& what, Probe probe) {
        probes_.emplace_back(Key(thing, what), std::move(probe));
    }

    // Reads every probe; `at` is the time of the frame just run.
    void Sample(float at) {
        for (const auto& [key, probe] : probes_) {
            samples_[key].push_back({at, probe()});
        }
    }

    // A probe per sound the rows name (thing "sound", what the sound's name; the row's time at `timeCell`):
    // the channel it started on in `frame` (the sounds of the frame just run), "-" when it did not start.
    void AddSounds(const std::vector<TranscriptionRow>& rows, std::size_t timeCell,
                   const std::vector<PlayedSound>& frame) {
        for (const TranscriptionRow& row : rows) {
            if (row.cells.size() > timeCell + 2 && row.cells[timeCell + 1] == "sound" &&
                !Knows("sound", row.cells[timeCell + 2])) {
                const std::string name = row.cells[timeCell + 2];
                Add("sound", name, [name, &frame] {
                    for (const PlayedSound& sound : frame) {
                        if (sound.name == name) {
                            return sound.channel;
                        }
                    }
                    return std::string("-");
                });
                samples_[Key("sound", name)];
            }
        }
    }

    bool Knows(const std::string& thing, const std::string& what) const { return samples_.contains(Key(thing, what)); }

    // The time at which the probe began to read `value`: of the runs of frames reading it that last until
    // `from` or later, the start nearest `stated`; none when it never reads it from `from` on.
    std::optional<float> Began(const std::string& thing, const std::string& what, const std::string& value, float from,
                               float stated) const {
        const std::vector<Sample_>& frames = samples_.at(Key(thing, what));
        const std::string wanted = Normalized(value);
        std::optional<float> best;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].cell != wanted || (i > 0 && frames[i - 1].cell == wanted)) {
                continue;
            }
            std::size_t end = i;
            while (end + 1 < frames.size() && frames[end + 1].cell == wanted) {
                ++end;
            }
            if (frames[end].at >= from && (!best || std::fabs(frames[i].at - stated) < std::fabs(*best - stated))) {
                best = frames[i].at;
            }
        }
        return best;
    }

    // What the probe read on the frame nearest `at`.
    std::string ReadAt(const std::string& thing, const std::string& what, float at) const {
        const std::vector<Sample_>& frames = samples_.at(Key(thing, what));
        const Sample_* nearest = nullptr;
        for (const Sample_& frame : frames) {
            if (!nearest || std::fabs(frame.at - at) < std::fabs(nearest->at - at)) {
                nearest = &frame;
            }
        }
        return nearest ? nearest->cell : "-";
    }

    // The row the game gives for "thing reads value at time": the measured time (or "never", then what it
    // read at the row's time) in place of the file's, the other cells as they stand. `timeCell` is the index
    // of the time cell, followed by thing, what and value.
    std::string GameRow(const TranscriptionRow& row, std::size_t timeCell) const {
        const std::string& thing = row.cells[timeCell + 1];
        const std::string& what = row.cells[timeCell + 2];
        const std::string& value = row.cells[timeCell + 3];
        std::string joined;
        for (std::size_t i = 0; i < timeCell; ++i) {
            joined += row.cells[i] + "\t";
        }
        if (!Knows(thing, what)) {
            return joined + "no probe\t" + thing + "\t" + what + "\t" + value;
        }
        const float stated = std::stof(row.cells[timeCell]);
        // A quarter second of slack before the stated time finds a step that comes a little early.
        const std::optional<float> began = Began(thing, what, value, stated - 0.25f, stated);
        if (!began) {
            return joined + "never\t" + thing + "\t" + what + "\t" + ReadAt(thing, what, stated);
        }
        return joined + MeasuredSeconds(*began, row.cells[timeCell]) + "\t" + thing + "\t" + what + "\t" +
               Normalized(value);
    }

    // The row answered by what the probe reads at the row's time and a second before (the value must show at
    // the time and not yet a second earlier), for a step whose end value shows before the step ends.
    std::string HeldRow(const TranscriptionRow& row, std::size_t timeCell) const {
        const std::string& thing = row.cells[timeCell + 1];
        const std::string& what = row.cells[timeCell + 2];
        const float stated = std::stof(row.cells[timeCell]);
        const std::string wanted = Normalized(row.cells[timeCell + 3]);
        std::string joined;
        for (std::size_t i = 0; i < timeCell; ++i) {
            joined += row.cells[i] + "\t";
        }
        const std::string then = ReadAt(thing, what, stated);
        const std::string before = ReadAt(thing, what, stated - 1);
        const std::string time = then == wanted && before != wanted ? CellNumber(stated) : "not held";
        return joined + time + "\t" + thing + "\t" + what + "\t" + then;
    }

    // Numbers to five decimals (fine enough that an eased step reads its end value only on its last frames),
    // comma separated; a vector whose parts are equal is written once.
    static std::string Numbers(std::initializer_list<float> values) {
        std::vector<std::string> cells;
        for (const float value : values) {
            cells.push_back(CellNumber(static_cast<float>(std::round(value * 100000.0) / 100000.0)));
        }
        bool uniform = cells.size() == 3;
        for (const std::string& cell : cells) {
            uniform = uniform && cell == cells.front();
        }
        std::string joined;
        for (std::size_t i = 0; i < (uniform ? 1 : cells.size()); ++i) {
            joined += (i == 0 ? "" : ",") + cells[i];
        }
        return joined;
    }

    static std::string YesNo(bool value) { return value ? "yes" : "no"; }

    // A file cell with each comma-separated number in its shortest form ("0.030" reads "0.03").
    static std::string Normalized(const std::string& cell) {
        std::string joined;
        std::stringstream parts(cell);
        std::string part;
        bool first = true;
        while (std::getline(parts, part, ',')) {
            const std::optional<float> value = CellValue(part);
            joined += (first ? "" : ",") + (value ? CellNumber(*value) : part);
            first = false;
        }
        return joined;
    }

private:
    struct Sample_ {
        float at;
        std::string cell;
    };

    static std::string Key(const std::string& thing, const std::string& what) { return thing + "\t" + what; }

    std::vector<std::pair<std::string, Probe>> probes_;
    std::map<std::string, std::vector<Sample_>> samples_;
};
