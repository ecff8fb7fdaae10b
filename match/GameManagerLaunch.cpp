// The launches of a match against the computer and by passing the device, and the local
// player's profile that the seat set-up reads.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/LocalPlayerProfile.h"
#include "scene/UIManager.h"
#include "ui/Game.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void Launch(GameManager& game, GameProvix::GameMode mode, int count)
{
    game.mMode = mode;
    game.InitPlayers(count);
    if (game.mBoard && !game.mBoard->InitBoard(count))
    {
        engine::Log::Error("The match cannot start: the board could not be built");
        return;
    }
    if (game.mCardManager && !game.mCardManager->InitCards())
    {
        engine::Log::Error("The match cannot start: the cards could not be set up");
        return;
    }
    if (game.mUIManager)
    {
        // The game screen: the menus go, the intro runs, and its end starts the first turn.
        game.mUIManager->StartGame();
    }
    else
    {
        game.OnGameStarted();
        game.OnCurrentTurn();
    }
}
} // namespace

void GameManager::LaunchSingleplayerGame(int count)
{
    if (!mIsContinuingGame)
    {
        // A new match replaces the save; its texts stay until the next save overwrites them.
        engine::Prefs::SetInt("GameSaved", 0);
    }
    Launch(*this, GameProvix::GameMode::Singleplayer, count);
}

void GameManager::LaunchLocalMultiplayerGame(int count)
{
    Launch(*this, GameProvix::GameMode::LocalMultiplayer, count);
}

void GameManager::SetPlayerProfile(const std::string& name, const std::string& loginMode,
                                   const std::string& id, const std::string& photo)
{
    mPlayerProfile.mName = name;
    mPlayerProfile.mMode = loginMode;
    mPlayerProfile.mID = id;
    mPlayerProfile.mPhoto = photo.empty() && mUIManager ? mUIManager->mDefaultAvatar : photo;
    LocalPlayerProfile::SetLocalPlayerProfile(name, loginMode, id, photo);
}

bool GameManager::IsConnectedToInternet()
{
    return Game::isConnectedToInternet();
}
} // namespace QBX::Tessera::Landvell
