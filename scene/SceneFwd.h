#pragma once
// Where each class of the game scene lives, for headers that only pass them around.

namespace QBX::Tessera::Landvell
{
class Board;
class BoardUI;
class BoardNotifications;
class Dice;
class Piece;
class Options;
class VFXComponents;
class BankruptcyController;
class UIManager;
class UI;
} // namespace QBX::Tessera::Landvell

class NotificationController;
class PlayerProfileHandler;
class PlayerCardsController;
class EventLog;
