// What the ring shows on its tiles, measured where it is drawn: houses and the hotel inside the
// colour band on every side, pawns clear of a tile's name and price, an owned tile's owner bar in
// the seat's colour with its texts at full strength; and the title and sound-switch cosmetics.

#include "game/match/test_game_fixture.h"

#include "engine/Prefs.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Geometry.h"
#include "scene/SettingsHandler.h"
#include "scene/TitleAnimator.h"
#include "ui/AudioManager.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace game_test;

namespace
{
constexpr float kSlack = 0.5f; // screen pixels

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string Text(const engine::Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

engine::Rect On(const engine::Object& object)
{
    return engine::WidgetSpace::ScreenRect(object);
}

// The tile's labels a player reads: shown and with text.
std::vector<const engine::Label*> ShownTexts(const Tile& tile)
{
    std::vector<const engine::Label*> shown;
    for (const engine::Ref<engine::Label>* field : {&tile.mTileCityName, &tile.mTileName, &tile.mTileValue})
    {
        const engine::Label* label = field->Get();
        if (label != nullptr && label->GetObject().ActiveInHierarchy() && !label->Text().empty())
        {
            shown.push_back(label);
        }
    }
    return shown;
}

const char* kSides[] = {"bottom row", "left column", "top row", "right column"};

// The first tile of the kind on each side of the ring.
std::vector<Tile*> FirstOnEachSide(Match& m, TileTypes kind)
{
    const int n = m.scene.board->mNumberOfTilesInEachRow;
    std::vector<Tile*> tiles;
    for (int side = 0; side < 4; ++side)
    {
        for (int i = side * (n + 1) + 1; i <= side * (n + 1) + n; ++i)
        {
            if (m.TileAt(i)->mTileType == kind)
            {
                tiles.push_back(m.TileAt(i));
                break;
            }
        }
    }
    return tiles;
}

struct BoardCase
{
    const char* name;
    int edition;
    int tilesPerSide;
};

void PrintTo(const BoardCase& c, std::ostream* os)
{
    *os << c.name;
}

const BoardCase kBoards[] = {{"ProvixRingOf40", 0, 9},  {"HalvaneRingOf40", 1, 9}, {"RavenorRingOf40", 2, 9},
                             {"QuarnetRingOf40", 3, 9}, {"VelmoraRingOf40", 4, 9}, {"TarskelRingOf40", 5, 9},
                             {"ProvixRingOf36", 0, 8},  {"TarskelRingOf36", 5, 8}};

class EveryBoard : public ::testing::TestWithParam<BoardCase>
{
};

std::string BoardName(const ::testing::TestParamInfo<BoardCase>& info)
{
    return info.param.name;
}
} // namespace

// Every house count and then the hotel, on a street of each side: each building lies inside the
// street's colour band.
TEST_P(EveryBoard, HousesAndTheHotelStayInsideTheColourBand)
{
    Match m(2, MatchMode::LocalMultiplayer, GetParam().edition, GetParam().tilesPerSide);
    ASSERT_TRUE(m.ok);
    const std::vector<Tile*> streets = FirstOnEachSide(m, TileTypes::City);
    ASSERT_EQ(streets.size(), 4u);
    for (std::size_t side = 0; side < streets.size(); ++side)
    {
        Tile* tile = streets[side];
        tile->OnSiteBought(Owner::Player1);
        const engine::Rect band = On(tile->mTileColor->GetObject());
        for (int houses = 1; houses <= Tile::kMaxHouses; ++houses)
        {
            tile->OnHouseBuilt(nullptr);
            m.Run(0.7);
            for (int k = 0; k < houses; ++k)
            {
                const engine::Object& house = *tile->mHousesObjects[static_cast<std::size_t>(k)];
                ASSERT_TRUE(house.ActiveInHierarchy());
                EXPECT_TRUE(Inside(On(house), band))
                    << kSides[side] << ", house " << k + 1 << " of " << houses << ": " << Text(On(house))
                    << " outside " << Text(band);
            }
        }
        tile->OnHotelBuilt(nullptr);
        m.Run(0.7);
        ASSERT_TRUE(tile->mHotelObject->ActiveInHierarchy());
        EXPECT_TRUE(Inside(On(*tile->mHotelObject), band))
            << kSides[side] << ", hotel: " << Text(On(*tile->mHotelObject)) << " outside " << Text(band);
    }
}

// A street and a station of each side bought by a seat: the owner's bar shows in the seat's
// colour inside the tile, covers none of its texts, and the texts stay at full strength.
TEST_P(EveryBoard, AnOwnedTileShowsItsOwnerAndStaysReadable)
{
    Match m(4, MatchMode::LocalMultiplayer, GetParam().edition, GetParam().tilesPerSide);
    ASSERT_TRUE(m.ok);
    std::vector<Tile*> tiles = FirstOnEachSide(m, TileTypes::City);
    const std::vector<Tile*> stations = FirstOnEachSide(m, TileTypes::Station);
    tiles.insert(tiles.end(), stations.begin(), stations.end());
    ASSERT_GE(tiles.size(), 6u);
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const auto seat = static_cast<Owner>(i % 4);
        if (tiles[i]->mTileType == TileTypes::City)
        {
            tiles[i]->OnSiteBought(seat);
        }
        else
        {
            tiles[i]->OnStationBought(seat);
        }
        // As the purchase does.
        tiles[i]->DimTileText();
    }
    m.Run(0.3);
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        const Tile& tile = *tiles[i];
        const std::string where = "tile " + std::to_string(tile.mTileID);
        const engine::Object& owner = tile.mTileOwnerColor->GetObject();
        ASSERT_TRUE(owner.ActiveInHierarchy()) << where;
        EXPECT_EQ(tile.mTileOwnerColor->GetColor(), m.Seat(static_cast<int>(i % 4)).mColor) << where;
        const engine::Rect bar = On(owner);
        const engine::Rect face = On(tile.GetObject());
        EXPECT_TRUE(Inside(bar, face)) << where << ": " << Text(bar) << " outside " << Text(face);
        // Plain to see: the bar spans the tile's width and is a tenth of its narrow side thick.
        EXPECT_GE(std::min(bar.width, bar.height), 0.1f * std::min(face.width, face.height)) << where;
        const std::vector<const engine::Label*> texts = ShownTexts(tile);
        ASSERT_FALSE(texts.empty()) << where;
        for (const engine::Label* label : texts)
        {
            EXPECT_FALSE(Overlap(bar, On(label->GetObject())))
                << where << ": the bar covers " << label->Text();
            EXPECT_FLOAT_EQ(label->GetAlpha(), 1.0f) << where << ": " << label->Text();
        }
    }
}

// Every shown name, price and kind text of the ring keeps its box on its own tile, so no line
// runs over the tile's edge onto a neighbour.
TEST_P(EveryBoard, EveryTextBoxLiesOnItsTile)
{
    Match m(2, MatchMode::LocalMultiplayer, GetParam().edition, GetParam().tilesPerSide);
    ASSERT_TRUE(m.ok);
    m.Run(0.1);
    for (int id = 0; id < m.scene.board->TileCount(); ++id)
    {
        const Tile& tile = *m.TileAt(id);
        const engine::Rect face = On(tile.GetObject());
        for (const engine::Label* label : ShownTexts(tile))
        {
            EXPECT_TRUE(Inside(On(label->GetObject()), face))
                << "tile " << id << ", " << label->Text() << ": " << Text(On(label->GetObject()))
                << " outside " << Text(face);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, EveryBoard, ::testing::ValuesIn(kBoards), BoardName);

namespace
{
struct PawnCase
{
    const char* name;
    int edition;
    int tileID;
    bool otherArea; // the jail's visiting side
};

void PrintTo(const PawnCase& c, std::ostream* os)
{
    *os << c.name;
}

class PawnsOnATile : public ::testing::TestWithParam<PawnCase>
{
};
} // namespace

// One to six pawns on one tile, put where a landing puts them: none covers a text of the tile,
// each stays on the board and can be told from the others.
TEST_P(PawnsOnATile, LeaveTheTextReadableAndEachPawnInSight)
{
    const PawnCase& c = GetParam();
    Match m(6, MatchMode::LocalMultiplayer, c.edition);
    ASSERT_TRUE(m.ok);
    Tile* tile = m.TileAt(c.tileID);
    engine::Object* area = c.otherArea ? tile->mTileContentsOther.Get() : tile->mTileContents.Get();
    engine::Object* elsewhere = m.TileAt((c.tileID + 5) % m.scene.board->TileCount())->mTileContents.Get();
    ASSERT_NE(area, nullptr);
    const bool corner = c.tileID % (m.scene.board->mNumberOfTilesInEachRow + 1) == 0;
    const engine::Rect board = On(*m.scene.canvas->FindChild("Board"));
    for (int count = 1; count <= 6; ++count)
    {
        for (int seat = 0; seat < 6; ++seat)
        {
            m.PieceOf(seat)->pieceTrans->SetParent(seat < count ? area : elsewhere, false);
        }
        m.Run(0.1);
        std::vector<engine::Rect> pawns;
        for (int seat = 0; seat < count; ++seat)
        {
            const engine::Rect pawn = On(*m.PieceOf(seat)->pieceTrans);
            const std::string which = std::to_string(count) + " pawns, seat " + std::to_string(seat);
            for (const engine::Label* label : ShownTexts(*tile))
            {
                EXPECT_FALSE(Overlap(pawn, On(label->GetObject())))
                    << which << " covers " << label->Text() << ": " << Text(pawn);
            }
            EXPECT_TRUE(Inside(pawn, board))
                << which << ": " << Text(pawn) << " off the board " << Text(board);
            if (corner)
            {
                EXPECT_TRUE(Inside(pawn, On(tile->GetObject())))
                    << which << " off its corner: " << Text(pawn);
            }
            for (const engine::Rect& other : pawns)
            {
                const float apart = std::hypot(pawn.x - other.x, pawn.y - other.y);
                EXPECT_GE(apart, 0.4f * pawn.width) << which << " stands on another pawn";
            }
            pawns.push_back(pawn);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, PawnsOnATile,
    ::testing::Values(PawnCase{"BottomRowStreet", 0, 3, false}, PawnCase{"LeftColumnStreet", 1, 13, false},
                      PawnCase{"TopRowStreet", 3, 23, false}, PawnCase{"RightColumnStreet", 5, 37, false},
                      PawnCase{"RightColumnStationInRavenor", 2, 35, false},
                      PawnCase{"StartCorner", 0, 0, false}, PawnCase{"InJail", 0, 10, false},
                      PawnCase{"JustVisitingJail", 0, 10, true}),
    [](const ::testing::TestParamInfo<PawnCase>& info) { return std::string(info.param.name); });

// ---- Cosmetics ----

namespace
{
struct TitleScene
{
    explicit TitleScene(bool withAudio)
    {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("ProfileSetup", "True");
        engine::Prefs::SetString("LocalPlayer_Mode", "Guest");
        engine::Prefs::SetString("LocalPlayer_Name", "Ann");
        engine::Prefs::SetString("LocalPlayer_ID", "2");
        if (withAudio)
        {
            // The sound manager outlives the scenes: it is there before the game scene loads.
            engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
        }
        scene = GameSceneBuilder::Load(GameSceneOptions{});
        driver.Step(1);
    }
    ~TitleScene() { LandvellConstants::ResetDefaults(); }
    std::string Sprite(const std::string& path) const
    {
        const engine::Object* o = driver.Find(path);
        const auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
        return image != nullptr ? image->Sprite() : "(none at " + path + ")";
    }

    engine::Runtime runtime;
    GameScene scene;
    engine::headless::Driver driver;
};

const std::string kScreens = "GameScene/GameCanvas/Screens/";
} // namespace

// The title screen carries the four mode clips, and they replay in turn half a second apart.
TEST(TitleCosmetics, TheModeClipsPlayInTurnOnTheTitleScreen)
{
    TitleScene s(false);
    const engine::Object* clips = s.driver.Find(kScreens + "TitleScreen/ModeClips");
    ASSERT_NE(clips, nullptr);
    ASSERT_TRUE(clips->ActiveInHierarchy());
    const auto* animator = clips->GetComponent<TitleAnimator>();
    ASSERT_NE(animator, nullptr);
    const engine::Ref<engine::ClipPlayer>* order[] = {&animator->mVSComputerVFX, &animator->mPassDeviceVFX,
                                                      &animator->mOnlineMultiplayerVFX,
                                                      &animator->mPlayWithFriendsVFX};
    for (const auto* clip : order)
    {
        ASSERT_TRUE(*clip);
        EXPECT_FALSE((*clip)->IsPlaying());
    }
    s.runtime.StepSeconds(0.45);
    for (int k = 0; k < 4; ++k)
    {
        s.runtime.StepSeconds(0.5);
        EXPECT_TRUE((*order[k])->IsPlaying()) << "clip " << k;
        if (k + 1 < 4)
        {
            EXPECT_FALSE((*order[k + 1])->IsPlaying()) << "clip " << k + 1;
        }
    }
}

// The status icons on the settings and pause screens show the check or the cross of the
// sound handler, and follow each switch.
TEST(SoundIndicators, ShowTheSwitchesOnTheSettingsAndPauseScreens)
{
    TitleScene s(true);
    const auto* handler = s.scene.root->FindChild("Cosmetics")->GetComponent<SettingsHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->mBGOn, "Icon_Check");
    EXPECT_EQ(handler->mBGOff, "Icon_Cross");
    const std::string icons[] = {
        kScreens + "SettingsScreen/MusicButton/Status", kScreens + "PauseScreen/MusicButton/Status",
        kScreens + "SettingsScreen/SoundButton/Status", kScreens + "PauseScreen/SoundButton/Status"};
    for (const std::string& icon : icons)
    {
        ASSERT_NE(s.driver.Find(icon), nullptr) << icon;
        EXPECT_EQ(s.Sprite(icon), "Icon_Check") << icon;
    }
    ASSERT_TRUE(s.driver.Tap(kScreens + "TitleScreen/SettingsButton")) << s.driver.LastError();
    EXPECT_TRUE(s.driver.Find(icons[0])->ActiveInHierarchy());
    ASSERT_TRUE(s.driver.Tap(kScreens + "SettingsScreen/MusicButton")) << s.driver.LastError();
    EXPECT_EQ(s.Sprite(icons[0]), "Icon_Cross");
    EXPECT_EQ(s.Sprite(icons[1]), "Icon_Cross");
    EXPECT_EQ(s.Sprite(icons[2]), "Icon_Check");
    ASSERT_TRUE(s.driver.Tap(kScreens + "SettingsScreen/SoundButton")) << s.driver.LastError();
    EXPECT_EQ(s.Sprite(icons[2]), "Icon_Cross");
    EXPECT_EQ(s.Sprite(icons[3]), "Icon_Cross");
    ASSERT_TRUE(s.driver.Tap(kScreens + "SettingsScreen/MusicButton")) << s.driver.LastError();
    EXPECT_EQ(s.Sprite(icons[0]), "Icon_Check");
    EXPECT_EQ(s.Sprite(icons[1]), "Icon_Check");
}
