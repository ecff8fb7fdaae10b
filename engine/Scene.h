#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Object;

// A loaded scene: the root objects that its builder made.
class Scene
{
  public:
    Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    int BuildIndex() const { return mBuildIndex; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return mRoots; }
    bool IsPersistent() const { return mBuildIndex == PersistentIndex; }

    static constexpr int PersistentIndex = -2;
    static constexpr int UntitledIndex = -1;

  private:
    friend class Object;
    friend class SceneManager;
    friend class Runtime;
    friend class SceneLoader;

    void AddRoot(std::unique_ptr<Object> root);
    std::unique_ptr<Object> TakeRoot(Object* root);

    std::string mName;
    int mBuildIndex;
    std::vector<std::unique_ptr<Object>> mRoots;
};

enum class LoadMode
{
    Single,   // unload every loaded scene (the persistent root stays), then load
    Additive, // load on top of what is loaded
};

// Scene builders by name and build index; loads and unloads asked for during a frame are done
// at the frame's scene step, in the order they were asked for.
class SceneManager
{
  public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(std::string name, int buildIndex, Builder builder);
    bool IsRegistered(const std::string& name) const;
    bool IsRegistered(int buildIndex) const;

    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    void UnloadScene(const std::string& name);
    void UnloadScene(int buildIndex);

    Scene* ActiveScene() const { return mActive; }
    void SetActiveScene(Scene* scene) { mActive = scene; }
    Scene* GetScene(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    bool IsLoaded(const std::string& name) const { return GetScene(name) != nullptr; }
    std::vector<Scene*> LoadedScenes() const;
    Scene& Persistent() { return *mPersistent; }

    // Moves an object's root to the persistent root, where it survives scene loads.
    void MakePersistent(Object* object);

    // Where a new root object goes: the scene being built, else the active scene.
    Scene& SceneForNewRoots();

    // Frame step 7.
    void ApplyPending();
    // Tears everything down, persistent root included (runtime shutdown).
    void Clear();
    bool HasPending() const { return !mPending.empty(); }

  private:
    struct Entry
    {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Request
    {
        bool load;
        std::string name; // empty when by index
        int buildIndex;
        LoadMode mode;
    };

    const Entry* FindEntry(const Request& r) const;
    void Unload(Scene* scene);
    void Load(const Entry& entry, LoadMode mode);

    std::vector<Entry> mEntries;
    std::vector<Request> mPending;
    std::vector<std::unique_ptr<Scene>> mScenes; // loaded, in load order
    std::unique_ptr<Scene> mPersistent;
    Scene* mActive = nullptr;
    Scene* mBuilding = nullptr;
};

} // namespace engine
