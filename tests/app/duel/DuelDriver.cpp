// A whole game process for the duel tests: the real lobby scene headless over the game's server, signed in
// with a given account session, searching one mode and cap, then playing a scripted list of moves in the
// duel and writing what it saw to a log file, one line per event:
//   ready                                    signed in and ready to search; the search starts once the
//                                             file given as --go exists, so the test starts the searches
//                                             of all its games together however slowly each one started
//   found SECONDS                            the search found its opponent, SECONDS of game time after it began
//   back to the lobby                        the match ended before its battle (the process ends)
//   battle SECONDS                           the battle opened
//   match SHARED_SEED                        the duel's relay id, once the battle opens
//   opponent ID                              the opponent's account id (a bot's id), once the battle opens
//   names LEFT | RIGHT | PLAYER | ENEMY       the prematch boxes' names and the duel's two name labels
//   avatar NAME                              the avatar the opponent's prematch box plays (both once the
//                                             battle opens)
//   after ID SPECIES HP/MAX STATUS | ID ...   both units on stage after each move, in id order
//   finish TITLE | DESCRIPTION                the finish screen (its line break written as " / ") once it
//                                             shows the server's answer to the result
//   result SUCCESS score SCORE                the result submission's answer (or "result unanswered"); the
//                                             finish screen is confirmed, which leaves the match, once the
//                                             file given as --leave exists, so the test lets no game leave
//                                             while its opponent still plays the duel's last move
//   dice WHAT VALUE | STAGE                   every draw from the match's shared dice, with the units on
//                                             stage (as in "after") when the drawing move began
//   end STAGE                                 the units on stage when the finish screen shows
//   stopped                                   the move list's "stop" came up: the process no longer plays
//                                             or polls anything, and waits to be killed
// Game time runs at full speed while the local side is busy (its own turn, a move playing) and at the
// pace of real time while it waits for the other side (the search, the start-up, the opponent's turn),
// so the other process's answers arrive within the game's own timers however fast this one runs.
//
// duel-driver --server URL --data-dir DIR --session TOKEN --log FILE --go FILE --leave FILE --name NAME
//             --mode casual|ranked --cap N --android 0|1 --party SPECIES:LEVEL[:SKILL/...],... --moves
//             SLOT|idle|stop,...
#include "app/startup/GameStartup.h"
#include "battle/BattleDice.h"
#include "battle/VelkBattle.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkOnlineMatch.h"
#include "online/ranked/VelkOnlineResultSubmission.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

class Driver {
public:
    static constexpr float kSubmissionWait = 20.0f;

    Driver(std::map<std::string, std::string> options, std::ofstream& log)
        : options_(std::move(options)), log_(log), moves_(Split(options_["--moves"], ',')) {}

    // One frame's step; true while the process should keep the pace of real time.
    bool Step() {
        engine::GameObject* root = engine::GameObject::Find(VelkMultiplayerLobby::kScene);
        VelkMultiplayerLobby* lobby = root ? root->GetComponent<VelkMultiplayerLobby>() : nullptr;
        if (!lobby) {
            return true;
        }
        if (!searched_) {
            sinceStart_ += engine::Time::deltaTime();
            if (sinceStart_ >= 2.0f && !lobby->playerId.empty()) {
                if (!ready_) {
                    ready_ = true;
                    Write("ready");
                }
                if (std::filesystem::exists(options_["--go"])) {
                    Search(*lobby);
                }
            }
            return true;
        }
        VelkBattle* battle = lobby->battle ? lobby->battle->GetComponent<VelkBattle>() : nullptr;
        if (!opened_) {
            searching_ += engine::Time::deltaTime();
            if (lobby->foundMatch && !found_) {
                found_ = true;
                Write("found " + Seconds(searching_));
            } else if (found_ && !lobby->foundMatch && !battle) {
                // The match ended before its battle (a party the rules refuse): nothing more to play.
                Write("back to the lobby");
                engine::Application::Quit();
                return true;
            }
        }
        if (finished_) {
            // The result goes to the server (its record stays stored until the reply came); then back to
            // the lobby page and out.
            afterFinish_ += engine::Time::deltaTime();
            const bool pending = engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey);
            // The finish screen as it reads once the server's answer is shown (the frame after it came).
            if (battle && !reported_ && !pending && !answered_) {
                answered_ = true;
            } else if (battle && !reported_ && (answered_ || afterFinish_ >= kSubmissionWait)) {
                reported_ = true;
                WriteFinish(*battle);
                Write(pending ? "result unanswered"
                              : "result " + std::to_string(lobby->resultSubmitter->successValue) + " score " +
                                    std::to_string(lobby->resultSubmitter->newScore));
            }
            if (battle && reported_ && std::filesystem::exists(options_["--leave"])) {
                battle->OnlineFinishOKPressed();
            }
            if (!battle) {
                engine::Application::Quit();
            }
            return true;
        }
        if (!battle || !battle->online) {
            return true;
        }
        return Fight(*battle, *lobby);
    }

    // A draw from the shared dice, with the units on stage as the move that draws it begins: both games
    // draw the same numbers at the same points of the fight.
    void Draw(std::string_view what, float value) {
        std::ostringstream line;
        line << "dice " << what << " " << value;
        if (battle_) {
            line << " | " << Stage(*battle_);
        }
        Write(line.str());
    }

private:
    void WriteFinish(const VelkBattle& battle) {
        std::string description = battle.onlineFinishDescriptionLabel->text();
        for (std::size_t at = description.find('\n'); at != std::string::npos; at = description.find('\n')) {
            description.replace(at, 1, " / ");
        }
        Write("finish " + battle.onlineFinishResultLabel->text() + " | " + description);
    }

    void Search(VelkMultiplayerLobby& lobby) {
        searched_ = true;
        const bool ranked = options_["--mode"] == "ranked";
        if (ranked) {
            lobby.RankedMatchButtonPressed();
        } else {
            lobby.CasualMatchButtonPressed();
        }
        lobby.ChosenLevelCap(std::stoi(options_["--cap"]));
        if (ranked) {
            lobby.RankedSearchButtonPressed();
        } else {
            lobby.CasualSearchButtonPressed();
        }
    }

    bool Fight(VelkBattle& battle, const VelkMultiplayerLobby& lobby) {
        if (!opened_) {
            opened_ = true;
            const VelkOnlineMatch& match = *VelkOnlineMatch::instance;
            Write("battle " + Seconds(searching_));
            // Kept: the match forgets the opponent when the battle ends.
            ownId_ = lobby.playerId;
            opponentId_ = match.opponentId;
            Write("match " + std::to_string(match.sharedSeed));
            Write("opponent " + match.opponentId);
            Write("names " + lobby.leftAliasLabel->text() + " | " + lobby.rightAliasLabel->text() + " | " +
                  battle.playerOnlineUsernameLabel->text() + " | " + battle.enemyOnlineUsernameLabel->text());
            Write("avatar " + lobby.enemyAvatar);
        }
        battle_ = engine::Ref<VelkBattle>(&battle);
        if (wasStaged_ && !battle.stageBusy) {
            Write("after " + Stage(battle));
        }
        wasStaged_ = battle.stageBusy;
        if (Shown(battle.onlineFinishScreen)) {
            Write("end " + Stage(battle));
            finished_ = true;
            return true;
        }
        const bool localTurn = battle.online->localPlayerTurn;
        // A skill the unit has too little stamina for offers a rest instead; the player takes it.
        if (Shown(battle.restingScreen)) {
            battle.RestingYesPressed();
        } else if (!Shown(battle.actionsBox)) {
            idling_ = false;
        } else if (!battle.stageBusy && !idling_) {
            // The player's choice, taken as soon as the action box shows, as a quick player would.
            const std::string move = next_ < moves_.size() ? moves_[next_] : "idle";
            ++next_;
            if (move == "idle") {
                idling_ = true;
            } else if (move == "stop") {
                // Frozen on its own turn, so a test can kill the game at a known point of the duel.
                Write("stopped");
                for (;;) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                }
            } else {
                battle.SkillButtonPressed(std::stoi(move));
            }
        }
        return !localTurn && !battle.stageBusy;
    }

    static std::string Describe(const Unit* unit) {
        if (!unit) {
            return "none";
        }
        return unit->name + " " + std::to_string(unit->hp) + "/" + std::to_string(unit->maxHP) + " " +
               (unit->currentStatusEffect
                    ? unit->currentStatusEffect->name + ":" + std::to_string(unit->currentStatusEffect->duration)
                    : "-");
    }
    // Both units on stage, each after its player's id, in id order, so both processes write one line.
    std::string Stage(const VelkBattle& battle) const {
        std::vector<std::string> sides = {ownId_ + " " + Describe(battle.PlayerUnit()),
                                          opponentId_ + " " + Describe(battle.EnemyUnit())};
        std::sort(sides.begin(), sides.end());
        return sides[0] + " | " + sides[1];
    }
    // Game time to a tenth of a second.
    static std::string Seconds(float seconds) {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(1);
        text << seconds;
        return text.str();
    }
    void Write(const std::string& line) { log_ << line << std::endl; }

    std::map<std::string, std::string> options_;
    std::ofstream& log_;
    std::vector<std::string> moves_;
    std::size_t next_ = 0;
    float sinceStart_ = 0;
    float afterFinish_ = 0;
    float searching_ = 0;
    std::string ownId_;
    std::string opponentId_;
    engine::Ref<VelkBattle> battle_;
    bool found_ = false;
    bool ready_ = false;
    bool searched_ = false;
    bool opened_ = false;
    bool wasStaged_ = false;
    bool idling_ = false;
    bool finished_ = false;
    bool answered_ = false;
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    for (const char* required : {"--server", "--data-dir", "--session", "--log", "--go", "--leave", "--name", "--mode",
                                 "--cap", "--android", "--party"}) {
        if (options[required].empty()) {
            std::cerr << "duel-driver: " << required << " is missing\n";
            return 2;
        }
    }
    std::ofstream log(options["--log"]);
    // The game's own messages go beside the log, so a failing test can show them.
    if (!std::freopen((options["--log"] + ".console").c_str(), "w", stdout) ||
        !std::freopen((options["--log"] + ".console").c_str(), "a", stderr)) {
        return 2;
    }
    engine::ServiceSettings::Current().serverAddress = options["--server"];
    engine::DataFolder::Set(options["--data-dir"]);
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    GameStartup::Run();
    engine::HeadlessBackend backend(engine::HeadlessBackend::Options{1334, 750, false});
    engine::Application::Start(backend);
    VelkSplashScreen::ApplySettings();
    VelkSaveData::android = options["--android"] == "1";
    engine::AccountSession::Keep(options["--session"]);

    auto save = std::make_shared<VelkSaveData>();
    save->playerName = options["--name"];
    save->playerBodyName = "AVATARS/FEMALE-1";
    for (const std::string& member : Split(options["--party"], ',')) {
        const std::vector<std::string> fields = Split(member, ':');
        std::shared_ptr<Unit> unit =
            fields.size() >= 2 ? UnitFactory::CreateUnit(fields[0], std::stoi(fields[1])) : nullptr;
        if (!unit) {
            std::cerr << "duel-driver: no unit " << member << "\n";
            return 2;
        }
        // Skills given after the level replace the ones drawn at random, in slot order.
        if (fields.size() >= 3) {
            unit->skills = {};
            const std::vector<std::string> skills = Split(fields[2], '/');
            for (std::size_t slot = 0; slot < skills.size() && slot < unit->skills.size(); ++slot) {
                unit->skills[slot] = std::stoi(skills[slot]);
            }
        }
        save->playerParty.units.push_back(std::move(unit));
    }
    VelkSaveData::current = save;
    if (!save->PerformDataSave().stored) {
        std::cerr << "duel-driver: the game could not be stored\n";
        return 2;
    }

    Driver driver(options, log);
    BattleDice::observer = [&driver](std::string_view what, std::string_view from, float value) {
        if (from == "shared") {
            driver.Draw(what, value);
        }
    };
    engine::RegisterFrameSystem(engine::FramePhase::Update, 1000, [&driver] {
        if (driver.Step()) {
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 60));
        }
    });
    engine::SceneManager::LoadScene(VelkMultiplayerLobby::kScene);
    // Ten minutes of game time at most, so a duel that never ends does not hang the test.
    const int frames = engine::Application::Run(60 * 600);
    engine::Application::Shutdown();
    return frames < 60 * 600 ? 0 : 3;
}
