// The data files loader: the game's own data with one of its JSON files
// replaced by the input, built into the scene as the game builds it. The
// input is the file's path below data/ on its first line, then the file:
//
//   tables/wallet.json
//   {"Aurelites": 16000, ...}
//
// Any file gives a scene or a DataError with a short, printable message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "fuzz_checks.h"
#include "scene/data_files.h"
#include "scene/game_scene.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's data the inputs may overwrite, its pictures and
// sounds linked rather than copied; removed when the run ends.
class DataCopy {
public:
    DataCopy() {
        const char* from = std::getenv("WISHES_DISHES_DATA");
        const fs::path source = from != nullptr ? fs::path(from) : fs::path(WD_FUZZ_DATA_DIR);
        root_ = fs::temp_directory_path() / ("wd-fuzz-data-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name == "pictures" || name == "sounds") {
                fs::create_directory_symlink(fs::absolute(entry.path()), root_ / name);
            } else {
                fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
            }
        }
        for (const char* folder : {"scene", "tables", "settings", "animations", "videos"}) {
            for (const std::string& file : wd::ListDataFiles(root_.string(), folder, ".json")) files_.insert(file);
        }
    }
    ~DataCopy() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    const fs::path& Root() const { return root_; }
    bool Has(const std::string& file) const { return files_.count(file) != 0; }

private:
    fs::path root_;
    std::set<std::string> files_;
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DataCopy copy;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string::npos || !copy.Has(input.substr(0, end))) return 0;
    const fs::path file = copy.Root() / input.substr(0, end);
    const std::string original = Read(file);
    Write(file, input.substr(end + 1));
    try {
        wd::SceneOptions options;
        options.dataDir = copy.Root().string();
        wd::GameScene::Build(options);
    } catch (const wd::DataError& error) {
        wd::fuzz::CheckMessage(error.what());
    }
    Write(file, original);
    return 0;
}
