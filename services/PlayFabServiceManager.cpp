/*
 * Builds a pool of six invented opponent profiles from two fixed name lists and holds the version
 * check that gates online play. Login leads straight to InitFakePlayers, which draws names and ids
 * from the one random stream r, so the order of those draws decides what a given seed produces.
 * The version half is separate: ReadPhotonVersion fills a static value from the title data, and
 * IsPhotonVersionOutdated compares a build against it. Since that value is static, it outlives any
 * single component.
 */
#include "services/PlayFabServiceManager.h"

#include <array>
#include <charconv>
#include <string_view>

namespace
{

// First names of several languages. A name may stand in a list twice, which makes it twice as
// likely; nothing keeps the six names of a pool apart.
constexpr std::array<std::string_view, 147> kGirlsNames = {
    "Susan",     "Dorothy",  "Jessica",  "Emma",     "Olivia",   "Sophia",    "Charlotte", "Amelia",
    "Isabella",  "Mia",      "Harper",   "Evelyn",   "Abigail",  "Emily",     "Ella",      "Scarlett",
    "Grace",     "Victoria", "Madison",  "Lily",     "Hannah",   "Zoe",       "Nora",      "Leah",
    "Aurora",    "Hazel",    "Violet",   "Stella",   "Lucy",     "Anna",      "Caroline",  "Naomi",
    "Ruby",      "Alice",    "Claire",   "Ivy",      "Julia",    "Rose",      "Margaret",  "Helen",
    "Ruth",      "Martha",   "Linda",    "Barbara",  "Patricia", "Nancy",     "Karen",     "Sandra",
    "Amelie",    "Camille",  "Manon",    "Chloe",    "Lea",      "Ines",      "Margot",    "Elodie",
    "Juliette",  "Oceane",   "Brigitte", "Sylvie",   "Amandine", "Celine",    "Giulia",    "Chiara",
    "Francesca", "Alessia",  "Martina",  "Sofia",    "Giorgia",  "Elena",     "Valentina", "Beatrice",
    "Ludovica",  "Lucia",    "Carmen",   "Paula",    "Daniela",  "Ana",       "Beatriz",   "Mariana",
    "Ximena",    "Camila",   "Isabel",   "Rocio",    "Marta",    "Larissa",   "Leticia",   "Fernanda",
    "Ingrid",    "Astrid",   "Freya",    "Hanna",    "Lena",     "Klara",     "Greta",     "Frieda",
    "Liesel",    "Sigrid",   "Saga",     "Elsa",     "Maja",     "Linnea",    "Ebba",      "Irina",
    "Olga",      "Katya",    "Natasha",  "Svetlana", "Zofia",    "Agnieszka", "Milena",    "Jana",
    "Aiko",      "Yuki",     "Sakura",   "Hana",     "Mei",      "Lan",       "Xiu",       "Jiwoo",
    "Minji",     "Haruka",   "Priya",    "Ananya",   "Aditi",    "Kavya",     "Meera",     "Lakshmi",
    "Fatima",    "Leila",    "Zara",     "Nadia",    "Yasmin",   "Aisha",     "Elif",      "Ayla",
    "Zeynep",    "Shirin",   "Noor",     "Amara",    "Chiamaka", "Thandi",    "Ngozi",     "Zola",
    "Abena",     "Nia",      "Anna",
};

// The size is written out by hand: a longer list than 150 does not compile, but a shorter one
// fills up with empty names that can then be drawn. Change the number together with the list, here
// and for the girls. James, Lucas and Omar stand twice, so each has 2 chances in 150.
constexpr std::array<std::string_view, 150> kBoysNames = {
    "Liam",      "Benjamin", "Michael",    "Noah",      "Oliver",  "James",  "William",  "Henry",
    "Alexander", "Daniel",   "Matthew",    "Samuel",    "Joseph",  "David",  "John",     "Thomas",
    "Charles",   "George",   "Edward",     "Jack",      "Harry",   "Oscar",  "Arthur",   "Leo",
    "Ethan",     "Logan",    "Jacob",      "Ryan",      "Nathan",  "Owen",   "Isaac",    "Caleb",
    "Robert",    "Richard",  "Steven",     "Kevin",     "Brian",   "Mark",   "Paul",     "Peter",
    "Lucas",     "Hugo",     "Louis",      "Mathis",    "Theo",    "Adrien", "Julien",   "Antoine",
    "Baptiste",  "Clement",  "Etienne",    "Pierre",    "Leon",    "Felix",  "Jonas",    "Lukas",
    "Finn",      "Emil",     "Moritz",     "Erik",      "Lars",    "Magnus", "Sven",     "Bjorn",
    "Anders",    "Nils",     "Henrik",     "Sander",    "Daan",    "Bram",   "Matteo",   "Lorenzo",
    "Marco",     "Giovanni", "Alessandro", "Francesco", "Luca",    "Davide", "Riccardo", "Stefano",
    "Pablo",     "Diego",    "Javier",     "Alejandro", "Carlos",  "Miguel", "Santiago", "Mateo",
    "Joao",      "Tiago",    "Rafael",     "Gabriel",   "Rodrigo", "Andres", "Emilio",   "Ivan",
    "Dmitri",    "Pavel",    "Nikolai",    "Andrei",    "Mikhail", "Tomasz", "Jakub",    "Marek",
    "Milos",     "Haruto",   "Kenji",      "Hiroshi",   "Takumi",  "Ren",    "Wei",      "Jun",
    "Hao",       "Minjun",   "Jisung",     "Arjun",     "Rohan",   "Vikram", "Aarav",    "Ravi",
    "Sanjay",    "Kiran",    "Omar",       "Yusuf",     "Karim",   "Ali",    "Hassan",   "Tariq",
    "Emre",      "Kerem",    "Mehmet",     "Dariush",   "Reza",    "Samir",  "Kwame",    "Chidi",
    "Sipho",     "Tendai",   "Kofi",       "Jabari",    "Obinna",  "Thabo",  "Musa",     "Nikos",
    "Yannis",    "Dimitris", "Stavros",    "James",     "Lucas",   "Omar",
};

template <std::size_t N>
std::string Pick(engine::RandomStream& r, const std::array<std::string_view, N>& names)
{
    // Range leaves out its upper bound, so 147 names give the indexes 0 to 146. N comes from the
    // array, which keeps the bound in step with the list.
    return std::string(names[static_cast<std::size_t>(r.Range(0, static_cast<int>(N)))]);
}

} // namespace

std::string PlayFabServiceManager::GetGirlsName()
{
    return Pick(r, kGirlsNames);
}

std::string PlayFabServiceManager::GetBoysName()
{
    return Pick(r, kBoysNames);
}

std::size_t PlayFabServiceManager::GirlsNameCount()
{
    return kGirlsNames.size();
}

std::size_t PlayFabServiceManager::BoysNameCount()
{
    return kBoysNames.size();
}

// An index past the end gives an empty view instead of reading outside the array: 146 is the last
// name, 147 is already empty. The views point at string literals, so they stay valid for the whole
// run.
std::string_view PlayFabServiceManager::GirlsNameAt(std::size_t i)
{
    return i < kGirlsNames.size() ? kGirlsNames[i] : std::string_view();
}

std::string_view PlayFabServiceManager::BoysNameAt(std::size_t i)
{
    return i < kBoysNames.size() ? kBoysNames[i] : std::string_view();
}

void PlayFabServiceManager::Login(const std::string& name, const std::string& mode, const std::string& id)
{
    (void)name;
    (void)mode;
    (void)id;
    // None of the arguments reach the pool; it depends only on the state of r and on the picture
    // hook.
    InitFakePlayers();
}

void PlayFabServiceManager::InitFakePlayers()
{
    // Filled on the side and moved in at the end, so mFakePlayersData keeps its old entries until
    // all six new ones are ready, even while the picture hook runs.
    std::vector<FakePlayerData> pool(kFakePlayerCount);
    for (int i = 0; i < kFakePlayerCount; ++i)
    {
        // Entries 0, 2 and 4 are female and 1, 3 and 5 male, so the computer seats, which skip
        // entry 0, get two female and three male profiles.
        const bool even = i % 2 == 0;
        FakePlayerData& entry = pool[static_cast<std::size_t>(i)];
        // The name is drawn before the id. Swapping the two, or adding a draw between them,
        // changes the opponents a seed gives.
        entry.name = even ? GetGirlsName() : GetBoysName();
        entry.mode = "Guest";
        // Ids are not kept apart: entries 1 and 3 may both draw 14 and then share a picture.
        const int id = even ? r.Range(0, 10) : r.Range(10, 20);
        entry.id = std::to_string(id);
        // Calling an empty std::function would throw; without a hook the photo stays empty.
        if (mGuestPicture)
        {
            entry.photo = mGuestPicture(id);
        }
    }
    mFakePlayersData = std::move(pool);
}

bool PlayFabServiceManager::ReadPhotonVersion(int skin, const std::map<std::string, std::string>& titleData)
{
    constexpr int kRavenor = 2;
    if (skin != kRavenor)
    {
        return false;
    }
    const auto found = titleData.find(kPhotonVersionKey);
    if (found == titleData.end())
    {
        return false;
    }
    const std::string& text = found->second;
    // Parsed into a local first, so a rejected text cannot disturb the version already held.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" is taken, while "12a" stops early and " 12", "+12" and
    // an empty text fail at once. A number too large for int is an error too. "-3" does parse and
    // is stored, but the outdated check ignores it.
    if (error != std::errc() || end != text.data() + text.size())
    {
        return false;
    }
    photonVersion = value;
    return true;
}

// A difference in either direction counts: with version 5 read, builds 4 and 6 are both shut out
// and build 5 is not.
bool PlayFabServiceManager::IsPhotonVersionOutdated(int buildVersion)
{
    // No version number below 1 is ever published; such a value is no version at all.
    return photonVersion > 0 && photonVersion != buildVersion;
}
