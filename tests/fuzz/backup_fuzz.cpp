// The backup reader (--import-save): any bytes give either the values of a
// backup, which read back the same once written again, or a short,
// printable reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "save/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto values = wd::ReadBackup(text);
        if (wd::ReadBackup(wd::BackupText(values)) != values) {
            wd::fuzz::Breach("a backup that does not read back as written", text);
        }
    } catch (const wd::BackupError& error) {
        wd::fuzz::CheckMessage(error.what());
    }
    return 0;
}
