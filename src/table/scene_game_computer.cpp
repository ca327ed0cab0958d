// The computer's decisions at the table. The strong computer's search is
// spread over frames: a slice of a few milliseconds per frame, the first in
// the frame that asks, so that the usual decision is answered at once and a
// long one holds no frame beyond its slice.

#include <chrono>

#include "draw/draw.h"
#include "rules/game_ai.h"
#include "rules/game_manager.h"
#include "table/scene_game.h"

void CSceneGame::askComputer(int decision, int list, std::function<void(int)> then) {
    if (manager->aiStrength() != AI_STRONG) {
        switch (decision) {
            case game_ai::DECIDE_CARD:
                then(manager->getAICard());
                break;
            case game_ai::DECIDE_SELECT:
                then(manager->getAISelCard(list));
                break;
            case game_ai::DECIDE_DOUBLE_PI:
                then(manager->getAIDpi() ? 1 : 0);
                break;
            case game_ai::DECIDE_GO:
                then(manager->getAIGo() ? 1 : 0);
                break;
            default:
                then(manager->getAIPresident() ? 1 : 0);
                break;
        }
        return;
    }
    if (!computerSearch) computerSearch = std::make_shared<game_ai::CStrongSearch>();
    computerSearch->begin(decision, PLAYER_COM, list, manager->aiSearchSeed());
    searchComputerSlice(std::move(then));
}

void CSceneGame::searchComputerSlice(std::function<void(int)> then) {
    if (computerSearch->stepFor(std::chrono::microseconds(kComputerSliceMicros))) {
        then(computerSearch->answer());
        return;
    }
    draw->delay_and_callfunc(
        this, 0.0f, [this, next = std::move(then)]() mutable { searchComputerSlice(std::move(next)); });
}
