// The picture loader over arbitrary ".pdt" files: the file is read, its
// scrambled blocks put back and the picture decoded, or refused; a picture
// that decodes has a size, and a file too short to be scrambled is never
// decoded at all.

#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/scramble.h"
#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/ref.h"
#include "framework/texture.h"
#include "framework/texture_cache.h"

namespace {

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "picture loader: %s\n", what);
    std::abort();
}

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pf_fuzz_pictures_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Finding("no private directory");
        fs::create_directory(fs::path(pattern) / "qvImage", ec);
        // Loaded once: without it the picture library loads its decoders anew for every picture.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        fw::FileUtils::getInstance()->setAssetRoot(pattern + "/");
        fw::FileUtils::getInstance()->setSearchPaths({});
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the form: the file as given, or a plain picture
    // that is scrambled here, as the asset tool does, so that whatever the
    // fuzzer learns of picture formats reaches the decoder.
    std::vector<std::uint8_t> file;
    if (size > 0) file.assign(data + 1, data + size);
    if (size > 0 && (data[0] & 1) != 0) pdt::SwapScrambleBlocks(file);
    const fs::path path = Root() / "qvImage" / "card.pdt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    fw::TextureCache* cache = fw::Director::getInstance()->getTextureCache();
    cache->removeAllTextures();
    fw::Texture* texture = CDraw::GetInstance()->GetTexture("qvImage/", "card.pdt");
    if (file.size() < 2 * pdt::kScrambleBlockLength && texture != nullptr)
        Finding("a file too short to be scrambled was decoded");
    if (texture != nullptr && (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0))
        Finding("a picture without pixels");
    cache->removeAllTextures();
    // As a runner does after each step: the decoded picture's first reference belongs to the pool.
    fw::ReleasePool::drain();
    return 0;
}
