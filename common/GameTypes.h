#pragma once

// The enumerations every part of the game shares. Their values are written to saves, prefs and
// the wire, so they are fixed here and never renumbered.

namespace GameProvix
{

enum class TileTypes
{
    City = 0,
    Chance = 1,
    Station = 2,
    IncomeTax = 3,
    CommunityChest = 4,
    ElectricCompany = 5,
    Waterworks = 6,
    SuperTax = 7,
    Jail = 8,
    Restroom = 9,
    GotoJail = 10,
    Go = 11,
};

enum class Group
{
    Brown = 0,
    Cyan = 1,
    Pink = 2,
    Orange = 3,
    Red = 4,
    Yellow = 5,
    Green = 6,
    Blue = 7,
    Utility = 8,
    None = 9,
};

// Seats are addressed by this index everywhere; the bank owns what no seat owns.
enum class Owner
{
    Player1 = 0,
    Player2 = 1,
    Player3 = 2,
    Player4 = 3,
    Player5 = 4,
    Player6 = 5,
    Banker = 6,
};

// The mode of one match (not the edition's online switch, which is the global GameMode).
enum class GameMode
{
    Singleplayer = 0,
    LocalMultiplayer = 1,
    OnlineMultiplayer = 2,
    PrivateMultiplayer = 3,
};

enum class CardState
{
    InPlay = 0,
    InMortgage = 1,
};

enum class IngameMode
{
    None = 0,
    Build = 1,
    Sell = 2,
    Mortgage = 3,
    Redeem = 4,
    Auction = 5,
};

enum class CurrentState
{
    NewTurn = 0,
    RolledTurn = 1,
    BuyTile = 2,
    PayOrTakeChance = 3,
    TurnComplete = 4,
    Auction = 5,
    Trade = 6,
    AIDeciding = 7,
    DeclaredBankruptcy = 8,
};

// One kind per game-log line template; the card kinds are 20 + chance id and 36 + chest id.
enum class LogType
{
    Roll = 0,
    RolledDouble = 1,
    BoughtCity = 2,
    BuiltHouse = 3,
    BuiltHotel = 4,
    BoughtUtility = 5,
    SoldHouse = 6,
    SoldHotel = 7,
    SoldUtility = 8,
    BoughtStation = 9,
    Chance = 10,
    CommunityChest = 11,
    Jail = 12,
    GoToJail = 13,
    Salary = 14,
    Restroom = 15,
    PayRent = 16,
    IncomeTax = 17,
    SuperTax = 18,
    Overspeeding = 19,
    Chance0 = 20,
    Chance1 = 21,
    Chance2 = 22,
    Chance3 = 23,
    Chance4 = 24,
    Chance5 = 25,
    Chance6 = 26,
    Chance7 = 27,
    Chance8 = 28,
    Chance9 = 29,
    Chance10 = 30,
    Chance11 = 31,
    Chance12 = 32,
    Chance13 = 33,
    Chance14 = 34,
    Chance15 = 35,
    CommunityChest0 = 36,
    CommunityChest1 = 37,
    CommunityChest2 = 38,
    CommunityChest3 = 39,
    CommunityChest4 = 40,
    CommunityChest5 = 41,
    CommunityChest6 = 42,
    CommunityChest7 = 43,
    CommunityChest8 = 44,
    CommunityChest9 = 45,
    CommunityChest10 = 46,
    CommunityChest11 = 47,
    CommunityChest12 = 48,
    CommunityChest13 = 49,
    CommunityChest14 = 50,
    CommunityChest15 = 51,
    Mortgage = 52,
    Redeem = 53,
    Pay10 = 54,
    TookAChance = 55,
    AuctionWon = 56,
    JailFine100 = 57,
    JailCardUse = 58,
    JailFine50 = 59,
    RedeemAll = 60,
    KeepMortgaged = 61,
    TradedCard = 62,
    Kicked = 63,
    Disconnected = 64,
    JustVisitingJail = 65,
    DeclaredBankruptcy = 66,
    TimedOut = 67,
};

} // namespace GameProvix

// The edition's online or offline switch in its settings asset. The offline edition never logs in
// to the backend and hides the online-only menu entries.
enum class GameMode
{
    Online = 0,
    Offline = 1,
};
