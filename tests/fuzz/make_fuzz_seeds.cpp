// Writes the fuzz targets' seed corpora: make_fuzz_seeds FOLDER (the repository's fuzz/seeds)
// replaces every file in the folder of each target that SeedCorpora() lists with its seeds.
// Other folders in FOLDER are left as they are.
#include "pictures/bmp_writer.h"
#include "seed_corpora.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const SeedCorpus& corpus : SeedCorpora()) {
        const std::filesystem::path folder = root / corpus.Target;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file()) {
                std::filesystem::remove(entry.path(), error);
            }
        }
        for (const FuzzSeed& seed : corpus.Seeds) {
            if (!WriteFileBytes((folder / seed.Name).string(), seed.Bytes)) {
                std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n",
                             (folder / seed.Name).c_str());
                return 1;
            }
        }
        std::printf("%s: %zu seeds\n", folder.c_str(), corpus.Seeds.size());
    }
    return 0;
}
