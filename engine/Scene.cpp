/*
 * Keeps the list of loaded scenes and decides which of them owns a root object. Load and unload
 * calls just queue a request; ApplyPending later turns the queue into Load and Unload, so a caller
 * sees no effect before that step. While a builder runs, its scene is where SceneForNewRoots sends
 * new roots. An unloaded scene passes to the current Runtime, so a runtime must exist by then.
 * mActive and mBuilding are plain pointers that own nothing, and code that drops a scene has to
 * move them on.
 */
#include "engine/Scene.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace engine
{

// Defined here because the header only forward-declares Object, and freeing mRoots needs the
// complete type.
Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<Object> root)
{
    // The back pointers are written before the move, after which root is null. A null root must
    // not be passed in.
    root->mScene = this;
    root->mParent = nullptr;
    mRoots.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::TakeRoot(Object* root)
{
    // An object that is not a root of this scene gives null and changes nothing. Otherwise the
    // caller becomes the owner.
    auto it = std::find_if(mRoots.begin(), mRoots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == mRoots.end())
    {
        return nullptr;
    }
    std::unique_ptr<Object> owned = std::move(*it);
    mRoots.erase(it);
    owned->mScene = nullptr;
    return owned;
}

SceneManager::SceneManager()
{
    // Held apart from mScenes, so GetScene, LoadedScenes and a Single load do not reach it.
    mPersistent = std::make_unique<Scene>("Persistent", Scene::PersistentIndex);
    mScenes.push_back(std::make_unique<Scene>("Untitled", Scene::UntitledIndex));
    mActive = mScenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, int buildIndex, Builder builder)
{
    mEntries.push_back(Entry{std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const
{
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.name == name; });
}

bool SceneManager::IsRegistered(int buildIndex) const
{
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const Entry& e) { return e.buildIndex == buildIndex; });
}

void SceneManager::LoadScene(const std::string& name, LoadMode mode)
{
    mPending.push_back({true, name, -1, mode});
}

void SceneManager::LoadScene(int buildIndex, LoadMode mode)
{
    mPending.push_back({true, {}, buildIndex, mode});
}

void SceneManager::UnloadScene(const std::string& name)
{
    // The mode is filler here: ApplyPending reads it for loads alone.
    mPending.push_back({false, name, -1, LoadMode::Single});
}

void SceneManager::UnloadScene(int buildIndex)
{
    mPending.push_back({false, {}, buildIndex, LoadMode::Single});
}

Scene* SceneManager::GetScene(const std::string& name) const
{
    for (const auto& s : mScenes)
    {
        if (s->Name() == name)
        {
            return s.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const
{
    for (const auto& s : mScenes)
    {
        if (s->BuildIndex() == buildIndex)
        {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : mScenes)
    {
        out.push_back(s.get());
    }
    return out;
}

void SceneManager::MakePersistent(Object* object)
{
    if (object == nullptr)
    {
        return;
    }
    Object* root = object->Root();
    Scene* from = root->mScene;
    if (from == nullptr || from == mPersistent.get())
    {
        return;
    }
    // The whole tree moves, so calling this on a child takes its root and siblings along.
    mPersistent->AddRoot(from->TakeRoot(root));
}

Scene& SceneManager::SceneForNewRoots()
{
    if (mBuilding != nullptr)
    {
        return *mBuilding;
    }
    if (mActive == nullptr)
    {
        mScenes.push_back(std::make_unique<Scene>("Untitled", Scene::UntitledIndex));
        mActive = mScenes.back().get();
    }
    return *mActive;
}

const SceneManager::Entry* SceneManager::FindEntry(const Request& r) const
{
    for (const Entry& e : mEntries)
    {
        // The first match in registration order wins when names or indexes repeat.
        if (r.name.empty() ? e.buildIndex == r.buildIndex : e.name == r.name)
        {
            return &e;
        }
    }
    return nullptr;
}

void SceneManager::Unload(Scene* scene)
{
    auto it =
        std::find_if(mScenes.begin(), mScenes.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == mScenes.end())
    {
        return;
    }
    // The scene leaves the loaded list now; its objects go at the frame's removal step, like any
    // destroyed object, so that nothing queued for destruction is freed twice.
    Runtime::Current().RetireScene(std::move(*it));
    mScenes.erase(it);
    if (mActive == scene)
    {
        // The oldest scene still loaded takes over, or null when none is left; SceneForNewRoots
        // then makes an untitled one.
        mActive = mScenes.empty() ? nullptr : mScenes.front().get();
    }
}

void SceneManager::Load(const Entry& entry, LoadMode mode)
{
    if (mode == LoadMode::Single)
    {
        while (!mScenes.empty())
        {
            Unload(mScenes.back().get());
        }
    }
    mScenes.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    Scene* scene = mScenes.back().get();
    if (mode == LoadMode::Single || mActive == nullptr)
    {
        mActive = scene;
    }
    // The earlier value is put back instead of null, so a load entered during another leaves the
    // outer scene as the target again.
    Scene* outer = mBuilding;
    mBuilding = scene;
    entry.builder(*scene);
    mBuilding = outer;
}

void SceneManager::ApplyPending()
{
    // Requests made while applying (by a builder, say) wait for the next frame.
    std::vector<Request> requests;
    requests.swap(mPending);
    for (const Request& r : requests)
    {
        if (r.load)
        {
            if (const Entry* e = FindEntry(r))
            {
                Load(*e, r.mode);
            }
            else
            {
                // A refused Single load leaves the loaded scenes alone, because unloading them
                // happens inside Load.
                Log::Error(r.name.empty() ? "scene load refused: no scene has build index " +
                                                std::to_string(r.buildIndex)
                                          : "scene load refused: no scene is named \"" + r.name + "\"");
            }
            continue;
        }
        Scene* scene = r.name.empty() ? GetSceneByBuildIndex(r.buildIndex) : GetScene(r.name);
        if (scene != nullptr)
        {
            Unload(scene);
        }
    }
}

void SceneManager::Clear()
{
    // Scenes are freed directly here, without RetireScene, and the registered builders in mEntries
    // stay.
    mPending.clear();
    mScenes.clear();
    mPersistent.reset();
    mActive = nullptr;
    mBuilding = nullptr;
}

} // namespace engine
