#include "services/PlayFabServiceManager.h"

#include <array>
#include <string_view>

namespace
{

// First names of several languages.
constexpr std::array<std::string_view, 48> kGirlsNames = {
    "Susan",    "Dorothy", "Jessica", "Emma",      "Olivia",  "Sofia",  "Chloe",  "Amelie",
    "Lea",      "Ines",    "Giulia",  "Chiara",    "Lucia",   "Carmen", "Ana",    "Beatriz",
    "Mariana",  "Ingrid",  "Astrid",  "Freya",     "Hanna",   "Mia",    "Lena",   "Klara",
    "Aiko",     "Yuki",    "Mei",     "Priya",     "Ananya",  "Fatima", "Leila",  "Zara",
    "Nadia",    "Irina",   "Olga",    "Katya",     "Elif",    "Ayla",   "Noor",   "Amara",
    "Chiamaka", "Thandi",  "Camila",  "Valentina", "Isabela", "Margot", "Elodie", "Rosa"};

constexpr std::array<std::string_view, 48> kBoysNames = {
    "Liam",   "Benjamin", "Michael", "Noah",     "Oliver",  "Lucas",  "Hugo",   "Louis",  "Mathis", "Leon",
    "Felix",  "Jonas",    "Matteo",  "Lorenzo",  "Marco",   "Pablo",  "Diego",  "Javier", "Joao",   "Tiago",
    "Rafael", "Erik",     "Lars",    "Magnus",   "Sven",    "Haruto", "Kenji",  "Wei",    "Arjun",  "Rohan",
    "Omar",   "Yusuf",    "Karim",   "Ivan",     "Dmitri",  "Pavel",  "Emre",   "Kerem",  "Tariq",  "Kwame",
    "Chidi",  "Sipho",    "Mateo",   "Santiago", "Gabriel", "Theo",   "Adrien", "Tomas"};

template <std::size_t N>
std::string Pick(engine::RandomStream& r, const std::array<std::string_view, N>& names)
{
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

void PlayFabServiceManager::InitFakePlayers()
{
    std::vector<FakePlayerData> pool;
    pool.reserve(kFakePlayerCount);
    for (int i = 0; i < kFakePlayerCount; ++i)
    {
        const bool even = i % 2 == 0;
        FakePlayerData entry;
        entry.name = even ? GetGirlsName() : GetBoysName();
        entry.mode = "Guest";
        const int id = even ? r.Range(0, 10) : r.Range(10, 20);
        entry.id = std::to_string(id);
        if (mGuestPicture)
        {
            entry.photo = mGuestPicture(id);
        }
        pool.push_back(std::move(entry));
    }
    mFakePlayersData = std::move(pool);
}
