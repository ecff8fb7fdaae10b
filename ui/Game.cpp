#include "ui/Game.h"

#include "engine/App.h"

bool Game::isPortrait()
{
    return engine::App::Screen().Aspect() < 1.0f;
}

bool Game::isConnectedToInternet()
{
    return engine::App::GetReachability() != engine::Reachability::NotReachable;
}

// ---- UI state of the screen framework -------------------------------------------------------

void Game::SetUIState(UIScreens state)
{
    _prevUIScreen = _uiScreen;
    _uiScreen = state;
    onUIStateChangedEvent.Invoke(state);
}

PlayModes Game::SetGameMode(PlayModes mode)
{
    _playMode = mode;
    return _playMode;
}

bool Game::isOnlineGame()
{
    return _playMode == PlayModes::OnlineRandom || _playMode == PlayModes::OnlinePrivate;
}

// ---- end of the screen framework's block ------------------------------------------------------
