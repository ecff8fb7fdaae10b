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
