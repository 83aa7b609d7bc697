// The older field's script keyword table and its conditions held against copies written by hand apart from
// the code (tests/data/transcriptions/legacy-event-keywords.tsv and legacy-event-conditions.tsv).
#include "legacy/events/EventScript.h"
#include "legacy/tables/Switches.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

// Spells an outcome as the word used in the third column of the keyword file. A value outside the
// four cases leaves the switch and comes back as "?".
std::string ThenName(EventScript::Then then) {
    switch (then) {
    case EventScript::Then::Next:
        return "next";
    case EventScript::Then::Wait:
        return "wait";
    case EventScript::Then::End:
        return "end";
    case EventScript::Then::Stop:
        return "stop";
    }
    return "?";
}

TEST(LegacyEventTablesTranscriptionTest, KeywordsRowByRow) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("legacy-event-keywords.tsv");
    // Stops the test on a difference in length, since the loop uses one index for both lists and
    // would otherwise read past the end of a shorter keyword table.
    ASSERT_EQ(rows.size(), EventScript::Keywords().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventScript::Keyword& k = EventScript::Keywords()[i];
        // A keyword without number fields is written as "-", so the fourth column is not left
        // blank.
        const std::string kinds = k.numbers.empty() ? "-" : std::string(k.numbers);
        EXPECT_EQ(std::string(k.name) + "\t" + std::to_string(k.minimumFields) + "\t" + ThenName(k.then) + "\t" + kinds,
                  rows[i].text())
            << "line " << rows[i].line;
        // Compares addresses: Find has to return the table's own entry. A name listed twice would
        // fail on one of its rows, as Find can give only one of the two addresses.
        EXPECT_EQ(EventScript::Find(rows[i].cells.at(0)), &k) << rows[i].cells.at(0);
    }
    EXPECT_EQ(EventScript::Find("message"), nullptr) << "keywords are matched as written";
}

TEST(LegacyEventTablesTranscriptionTest, ConditionsRowByRow) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("legacy-event-conditions.tsv");
    ASSERT_GE(rows.size(), 20u);
    for (const TranscriptionRow& row : rows) {
        // Each row sets GATE for itself before asking. The cells are the condition, whether the
        // last choice was the first one, GATE's state and the expected answer; "1" reads as true
        // and other text as false.
        Switches::Load();
        Switches::Set("GATE", row.cells.at(2) == "1");
        const bool holds = EventScript::ConditionHolds(row.cells.at(0), row.cells.at(1) == "1");
        EXPECT_EQ(holds, row.cells.at(3) == "1") << "line " << row.line << ": \"" << row.cells.at(0) << "\"";
    }
}

TEST(LegacyEventTablesTranscriptionTest, LinesSplitIntoCommentsConditionsAndCommands) {
    Switches::Load();
    Switches::Set("GATE", true);
    struct Case {
        const char* line;
        bool lastChoiceFirst;
        bool runs;
        const char* command;
    };
    // With GATE on, "[CHOICE-FIRST,SWITCH-GATE-OFF]*EXIT" does not run although its first
    // condition holds: one failing condition is enough. "[C]*EXIT*TRAILING" runs even with the
    // choice flag false, and its command ends at the second star.
    for (const Case& c : {
             Case{"// a comment", true, false, ""},
             Case{"   // indented", true, false, ""},
             Case{"SWITCH,A,ON", true, true, "SWITCH,A,ON"},
             Case{"[CHOICE-FIRST]*SWITCH,A,ON*", true, true, "SWITCH,A,ON"},
             Case{"[CHOICE-FIRST]*SWITCH,A,ON*", false, false, "SWITCH,A,ON"},
             Case{"[CHOICE-FIRST,SWITCH-GATE-ON]*EXIT", true, true, "EXIT"},
             Case{"[CHOICE-FIRST,SWITCH-GATE-OFF]*EXIT", true, false, "EXIT"},
             Case{"[C]*EXIT*TRAILING", false, true, "EXIT"},
             Case{"*EXIT", false, true, "EXIT"},
             Case{"[SWITCH-GATE-OFF]*", true, false, ""},
         }) {
        const EventScript::Line line = EventScript::Read(c.line, c.lastChoiceFirst);
        EXPECT_EQ(line.runs, c.runs) << c.line;
        // The command is compared only for lines that run, so the text given with a skipped line
        // is not checked.
        if (c.runs) {
            EXPECT_EQ(line.command, c.command) << c.line;
        }
    }
}

TEST(LegacyEventTablesTranscriptionTest, NumberFieldsMustReadAsNumbers) {
    const EventScript::Keyword& jump = *EventScript::Find("JUMPBY");
    // A minus sign and a space before the number both read; a letter, or nothing after the last
    // comma, does not.
    EXPECT_TRUE(EventScript::NumbersRead(jump, EventScript::Split("JUMPBY,PLAYER,1,-1,20,2, 0.5", ',')));
    EXPECT_FALSE(EventScript::NumbersRead(jump, EventScript::Split("JUMPBY,PLAYER,1,X,20,2,0.5", ',')));
    EXPECT_FALSE(EventScript::NumbersRead(jump, EventScript::Split("JUMPBY,PLAYER,1,1,20,2,", ',')));
    const EventScript::Keyword& message = *EventScript::Find("MESSAGE");
    EXPECT_TRUE(EventScript::NumbersRead(message, EventScript::Split("MESSAGE, ,FILE,2", ',')))
        << "an empty speaker is allowed";
    // The speaker may be blank but not a word. The last field refuses 2.5 while JUMPBY's last
    // field accepts 0.5, so whether a fraction is allowed depends on the keyword's field.
    EXPECT_FALSE(EventScript::NumbersRead(message, EventScript::Split("MESSAGE,ONE,FILE,2", ',')));
    EXPECT_FALSE(EventScript::NumbersRead(message, EventScript::Split("MESSAGE,1,FILE,2.5", ',')));
}

} // namespace
