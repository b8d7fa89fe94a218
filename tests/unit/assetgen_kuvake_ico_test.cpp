// The Windows build's icon file: one 32 by 32 image in 256 colours whose every pixel is the Linux
// build's icon 1, read back field by field as Windows reads an icon resource.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen.h"
#include "resources.h"

namespace {

unsigned long kentta(const std::vector<unsigned char> &t, size_t kohta, int tavuja) {
    unsigned long v = 0;
    for (int i = tavuja - 1; i >= 0; i--) v = (v << 8) | t.at(kohta + i);
    return v;
}

std::vector<unsigned char> kirjoitettu_kuvake(void) {
    char malli[] = "/tmp/quindo-ico-XXXXXX";
    int fd = mkstemp(malli);
    EXPECT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(tee_kuvake_ico(malli), 1);
    std::ifstream f(malli, std::ios::binary);
    std::vector<unsigned char> t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    unlink(malli);
    return t;
}

TEST(KuvakeIco, OneImageOf32By32In256Colours) {
    std::vector<unsigned char> t = kirjoitettu_kuvake();
    ASSERT_GE(t.size(), 22u);
    EXPECT_EQ(kentta(t, 0, 2), 0u);  // reserved
    EXPECT_EQ(kentta(t, 2, 2), 1u);  // an icon, not a cursor
    EXPECT_EQ(kentta(t, 4, 2), 1u);  // one image
    EXPECT_EQ(t[6], 32);
    EXPECT_EQ(t[7], 32);
    EXPECT_EQ(kentta(t, 12, 2), 8u);  // bits per pixel
    unsigned long koko = kentta(t, 14, 4), alku = kentta(t, 18, 4);
    ASSERT_EQ(alku + koko, t.size());
    EXPECT_EQ(kentta(t, alku, 4), 40u);        // the bitmap header
    EXPECT_EQ(kentta(t, alku + 4, 4), 32u);    // width
    EXPECT_EQ(kentta(t, alku + 8, 4), 64u);    // colours and mask, stacked
    EXPECT_EQ(kentta(t, alku + 14, 2), 8u);    // bits per pixel
    EXPECT_EQ(kentta(t, alku + 16, 4), 0u);    // uncompressed
    EXPECT_EQ(kentta(t, alku + 32, 4), 256u);  // palette entries
    EXPECT_EQ(koko, 40u + 256 * 4 + 32 * 32 + 32 * 4);
}

TEST(KuvakeIco, EveryPixelIsTheLinuxIconsAndNoneIsMasked) {
    std::vector<unsigned char> t = kirjoitettu_kuvake();
    const ICON_RESOURCE *kuvake = find_icon_resource(IDI_QUINDO);
    ASSERT_NE(kuvake, nullptr);
    ASSERT_EQ(kuvake->width, 32);
    ASSERT_EQ(kuvake->height, 32);
    size_t paletti = kentta(t, 18, 4) + 40, pikselit = paletti + 256 * 4, maski = pikselit + 32 * 32;
    ASSERT_EQ(maski + 32 * 4, t.size());
    int erilaisia = 0;
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            // Bitmap rows run bottom-up; palette entries are blue, green, red.
            const unsigned char *vari = &t[paletti + 4 * t[pikselit + (31 - y) * 32 + x]];
            const unsigned char *odotettu = &kuvake->rgba[(y * 32 + x) * 4];
            erilaisia += vari[2] != odotettu[0] || vari[1] != odotettu[1] || vari[0] != odotettu[2];
        }
    }
    EXPECT_EQ(erilaisia, 0);
    for (size_t i = maski; i < t.size(); i++) EXPECT_EQ(t[i], 0) << "mask byte " << i - maski;
}

}  // namespace
