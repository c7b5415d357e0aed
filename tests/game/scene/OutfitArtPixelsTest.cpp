/*
 * Pins the generated outfit art to a table of 64-bit hashes, so that a change in a listed picture
 * or material shows up as a failing name. One test generates the whole set into its own library on
 * a single thread, walks the published name lists, and hashes what it finds under each name.
 * Pictures are hashed by size and pixels, materials by their fields, and both kinds are looked up
 * in the same table, so a name must be unique across the two. Failures are non-fatal, so a single
 * run reports every mismatch. The number of names walked is also compared with the number of
 * pictures in the library.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "game/data/TitleEunm.hpp"
#include "game/scene/OutfitArt.hpp"

namespace {

using game::OutfitArt;
using game::TitleEunm;

// FNV-1a over the picture's size and pixel bytes.
class Fnv {
  public:
    // Continues from the current hash, so feeding data in several calls gives the same result as
    // feeding it joined in one call. Only the order of the bytes counts, not where one call ends
    // and the next begins. With n equal to 0 nothing is read and the hash stays as it was.
    void Add(const void* data, std::size_t n) {
        // Bytes are read as unsigned so that values above 0x7F are not sign-extended. As a signed
        // char, 0xFF would widen to 64 one bits and flip the whole hash instead of its low eight
        // bits.
        const auto* p = static_cast<const unsigned char*>(data);
        // The XOR comes before the multiplication, which is what makes this FNV-1a and not FNV-1;
        // swapping the two would change the hashes in the table. The product wraps modulo 2^64,
        // which is well defined for unsigned values and part of the algorithm. For example, the
        // single byte 0x61 on a fresh object gives 0xAF63DC4C8601EC8C. A zero byte still
        // multiplies, so runs of zeros of different lengths give different hashes.
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
    }
    // Hashes the value's bytes as they lie in memory, so the result depends on the type's size and
    // the machine's byte order as well as on the number. A 32-bit 128 goes in as 80 00 00 00 on a
    // little-endian machine. Pass plain scalars only: padding inside a struct has no fixed content
    // and would make the hash vary between runs, and a pointer member would add its address.
    template <typename T>
    void AddValue(T v) {
        // The size comes from T, so changing a hashed field from a 32-bit to a 16-bit type changes
        // the hash even when its number stays the same.
        Add(&v, sizeof v);
    }
    // Returns the running state with no closing step, so reading it does not end the hash and more
    // data may still be added afterwards.
    std::uint64_t Value() const { return h_; }

  private:
    // The standard 64-bit FNV starting value, which is also the result when nothing is added.
    // There is no reset, so each picture or material needs a fresh object; reusing one would mix
    // the previous item into the next hash.
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// Covers the size as well as the pixels, in a fixed order: width, height, then the pixel data.
// Changing that order or adding another field changes every picture's hash, and all picture rows
// in the table would have to be taken again.
std::uint64_t HashOf(const engine::Sprite& s) {
    Fnv f;
    // Width and height go in first because the pixel data alone does not tell its shape: 128 by
    // 128 and 64 by 256 both hold 16,384 pixels, and with equal contents they would otherwise hash
    // alike.
    f.AddValue(s.width);
    f.AddValue(s.height);
    // Goes through Pixels() and not the pixels member, because a picture left for its first use
    // has an empty member until Pixels() paints it. The size is given in bytes, not elements: a
    // 128 by 128 picture has 16,384 four-byte pixels, so 65,536 bytes are hashed. Passing the
    // element count alone would cover only the first quarter of the picture.
    f.Add(s.Pixels().data(), s.Pixels().size() * sizeof(std::uint32_t));
    return f.Value();
}

// A material has no pixel data here, so its hash is built from its settings: the pattern, both
// colours and the tile value. A field added to the material takes part in the check only once it
// is added here too, and doing so changes the hash of every material.
std::uint64_t HashOf(const engine::Material& m) {
    Fnv f;
    // The cast fixes the number of bytes hashed to that of an int, whatever type the pattern is
    // stored in. The number itself is hashed, so renumbering the patterns changes the hashes even
    // if the materials look the same.
    f.AddValue(static_cast<int>(m.pattern));
    // The primary colour goes in before the secondary, so a material with its two different
    // colours swapped gets a different hash.
    for (const engine::Color& c : {m.primary, m.secondary}) {
        // Channels are added one at a time, which keeps the hash free of any padding in the colour
        // struct and independent of the order in which its members are declared.
        f.AddValue(c.r);
        f.AddValue(c.g);
        f.AddValue(c.b);
        f.AddValue(c.a);
    }
    // The tile value is hashed by its exact bytes with no tolerance, so even the smallest change
    // to it counts as a changed material.
    f.AddValue(m.tiles);
    return f.Value();
}

// The pixels of every picture and the values of every material at the default sizes, as
// drawn when this table was taken. Restructuring the painters must leave them all as
// they are; when a picture is redrawn on purpose, the failure prints the line to paste.
// What a redrawn picture must still be (its registered size, ink on it, a round badge,
// clothing in its theme's colours, the paid prize under the wheel's pointer) is checked
// by OutfitArtTest.cpp and WheelArtTest.cpp, which hold whatever the pixels.
// clang-format off
const std::map<std::string, std::uint64_t> kExpected = {
    {"街头_头部", 0x36FF25FEFC2ABB05ull},
    {"街头_衣物", 0x73A14B532D99A66Cull},
    {"街头_下装", 0x5BC8E8C69278AA71ull},
    {"街头_脚部", 0x0E0EE6361376894Bull},
    {"街头_配饰", 0x2B9ECEAAB4D88162ull},
    {"icon_街头", 0x489E052A2DB700DDull},
    {"游乐园_头部", 0xB7F97CA5CC65ADE7ull},
    {"游乐园_衣物", 0x4BE3B48BF71838C6ull},
    {"游乐园_下装", 0xDAB7888F01B22A53ull},
    {"游乐园_脚部", 0x44C0222A91B947BEull},
    {"游乐园_配饰", 0x56990526FB1C1464ull},
    {"icon_游乐园", 0x3328515ED81EFC39ull},
    {"暴走族_头部", 0xEE24C2D7F243E9ABull},
    {"暴走族_衣物", 0xC9C7CB6ECFBEA528ull},
    {"暴走族_下装", 0x1BD128E366F8E3F3ull},
    {"暴走族_脚部", 0x742AC570685188B7ull},
    {"暴走族_配饰", 0xC0B02B7235A8115Bull},
    {"icon_暴走族", 0xBD1E5686D4C4C4DEull},
    {"冬天_头部", 0xE58A160BC304FA66ull},
    {"冬天_衣物", 0xDA1C4FF94E0D2988ull},
    {"冬天_下装", 0xEE4CE33C3A980A1Bull},
    {"冬天_脚部", 0xCE8D1FD602C7570Aull},
    {"冬天_配饰", 0x04E7AFF0FE1A1EF2ull},
    {"icon_冬天", 0xE056F434C320658Cull},
    {"机车_头部", 0x95D4EAC31EA1A49Bull},
    {"机车_衣物", 0x05C1D7B8CA6A085Aull},
    {"机车_下装", 0xA7B4D85CF66015C5ull},
    {"机车_脚部", 0xEC4A047D6DB81E3Aull},
    {"机车_配饰", 0x8501C9FB14DBD07Cull},
    {"icon_机车", 0xEF54F8F0422E3049ull},
    {"学生_头部", 0x5EAF75475B018045ull},
    {"学生_衣物", 0x08130E7CD86BFBF7ull},
    {"学生_下装", 0xFEE509DB83573303ull},
    {"学生_脚部", 0x4ABD5D288906BDADull},
    {"学生_配饰", 0x133C7E4DFF43C7BCull},
    {"icon_学生", 0x1FF76DDE9569E75Aull},
    {"教师_头部", 0x55B3EB58DA4355D9ull},
    {"教师_衣物", 0x29328EBEA3CA5917ull},
    {"教师_下装", 0xE44383FB6916803Cull},
    {"教师_脚部", 0x09222A5C1EFA4D27ull},
    {"教师_配饰", 0x83FD9E73536DF26Dull},
    {"icon_教师", 0x61AF92C71E089B3Bull},
    {"休闲_头部", 0xF19BD56B62D50C3Dull},
    {"休闲_衣物", 0xE3289E7AAC3DAECCull},
    {"休闲_下装", 0x5449553DA5615ADFull},
    {"休闲_脚部", 0x2F7993D5FF0A994Aull},
    {"休闲_配饰", 0x917D009BE9961396ull},
    {"icon_休闲", 0x089396CE9604710Bull},
    {"下雨_头部", 0xDEF2298D15F6C34Full},
    {"下雨_衣物", 0x9BE6A9F2F0FF35B8ull},
    {"下雨_下装", 0x701E6224753D3E63ull},
    {"下雨_脚部", 0x20E4D43E8FC567E0ull},
    {"下雨_配饰", 0x59162A4F170759B4ull},
    {"icon_下雨", 0xAD87A41AC37BA905ull},
    {"商务_头部", 0xA10A78DFA54B55BFull},
    {"商务_衣物", 0x69037D2F97B3732Full},
    {"商务_下装", 0x7DBBD9B2B8F87D74ull},
    {"商务_脚部", 0x7C2C780F5D96363Full},
    {"商务_配饰", 0x6A58F71C693690A0ull},
    {"icon_商务", 0x55E7EE06743CAC6Full},
    {"篮球_头部", 0xF1D97562049B6C09ull},
    {"篮球_衣物", 0x2A97074CCD5509E1ull},
    {"篮球_下装", 0x0F4B82577191220Aull},
    {"篮球_脚部", 0x5751606E7C5C9309ull},
    {"篮球_配饰", 0x53971C6368D02861ull},
    {"icon_篮球", 0x834102AA2DEB88BDull},
    {"时尚_头部", 0x2B5CDD8C00889847ull},
    {"时尚_衣物", 0x7FE2BDDBA80070EFull},
    {"时尚_下装", 0x7C408E90D6D67B91ull},
    {"时尚_脚部", 0x04A1994C57C950EFull},
    {"时尚_配饰", 0x968486642836B2C4ull},
    {"icon_时尚", 0x0AFCB82B8639F746ull},
    {"乐队_头部", 0x60019EFB59B9ED59ull},
    {"乐队_衣物", 0x963DC70B4E725741ull},
    {"乐队_下装", 0xD9067F893C39C932ull},
    {"乐队_脚部", 0xC0E6BB0C36786BF7ull},
    {"乐队_配饰", 0x6837CB06B92E5FC3ull},
    {"icon_乐队", 0xF496BBB42F2A89A3ull},
    {"异域_头部", 0x0DD60316AC1A863Aull},
    {"异域_衣物", 0xAC6019C802707B01ull},
    {"异域_下装", 0x46BD2BEC79177518ull},
    {"异域_脚部", 0x6658847601F8D86Bull},
    {"异域_配饰", 0x6DE6ABEB0F058B32ull},
    {"icon_异域", 0xF6AC62E6976A42FFull},
    {"乡村_头部", 0x3937188FCFDD64ABull},
    {"乡村_衣物", 0x5014DCF02EBCBE7Aull},
    {"乡村_下装", 0x3C660B6281CF85F1ull},
    {"乡村_脚部", 0xF7D683868DF83759ull},
    {"乡村_配饰", 0x5C5113B54AEB2CD9ull},
    {"icon_乡村", 0xD510621484ABB0D3ull},
    {"万圣节_头部", 0xA4CC59A7C8A63E70ull},
    {"万圣节_衣物", 0xD2788416C919CAFEull},
    {"万圣节_下装", 0x9DE691AEA0F96C11ull},
    {"万圣节_脚部", 0xE56251D0C00CFE4Dull},
    {"万圣节_配饰", 0xB86DDCBC55DF9A3Full},
    {"icon_万圣节", 0x444E3FDC1D50C84Eull},
    {"巫师_头部", 0x86109DEEBCCAF5C6ull},
    {"巫师_衣物", 0xDE84DE1F817EAED4ull},
    {"巫师_下装", 0xD746416915B3EC6Bull},
    {"巫师_脚部", 0x630C1051F1F6B1EEull},
    {"巫师_配饰", 0x0468E571A16E72DEull},
    {"icon_巫师", 0xD5BB01E642A762D9ull},
    {"女仆_头部", 0xD4DF9E3CA8966484ull},
    {"女仆_衣物", 0x0BC7FBE95211DB7Cull},
    {"女仆_下装", 0x0AD2DC7AB698884Cull},
    {"女仆_脚部", 0x1638065C4B99B8F6ull},
    {"女仆_配饰", 0xEE670E3E816F809Bull},
    {"icon_女仆", 0x790C1B8CD703DD0Aull},
    {"工人_头部", 0x4537882C66F429C9ull},
    {"工人_衣物", 0x961845D9A781B370ull},
    {"工人_下装", 0x21BDD199367E2A42ull},
    {"工人_脚部", 0xA41A5B3B7249C76Cull},
    {"工人_配饰", 0x28A180841F755C9Full},
    {"icon_工人", 0x35597E61F953E4EEull},
    {"皇室_头部", 0xCD01D8A0E80F5A27ull},
    {"皇室_衣物", 0xE6044A086E164646ull},
    {"皇室_下装", 0x32EC612FC4B62B25ull},
    {"皇室_脚部", 0x18DBC8861E2EB8F5ull},
    {"皇室_配饰", 0x3141B43D7F8826B6ull},
    {"icon_皇室", 0x1082232E6C7B6CFBull},
    {"红毯_头部", 0x7D3AB0C6787689B2ull},
    {"红毯_衣物", 0x3A77F62811C1EED5ull},
    {"红毯_下装", 0x4A7537E2F21850A8ull},
    {"红毯_脚部", 0xB6CB9CAA34D28BF9ull},
    {"红毯_配饰", 0xD048D2951BC87D75ull},
    {"icon_红毯", 0xE0AD3CDD09460D44ull},
    {"韩式_头部", 0x979E17140ED52C55ull},
    {"韩式_衣物", 0x5ED2DB62B87ED8A3ull},
    {"韩式_下装", 0x96642B2BE582B8C5ull},
    {"韩式_脚部", 0xCB14393CD761BFA2ull},
    {"韩式_配饰", 0xA953A76315750FE4ull},
    {"icon_韩式", 0xB9541466CBACD934ull},
    {"和服_头部", 0x4E1D27FAD1BCA9DEull},
    {"和服_衣物", 0xF0D9D443C41C6C7Eull},
    {"和服_下装", 0xE2C34270D5274407ull},
    {"和服_脚部", 0x4AB504D904E4440Bull},
    {"和服_配饰", 0xAEAAAC75D29BF4C9ull},
    {"icon_和服", 0x3209132A8D1A83A5ull},
    {"圣诞_头部", 0x53DE8DAC86F2DAB7ull},
    {"圣诞_衣物", 0xA3B8BBA98165CA28ull},
    {"圣诞_下装", 0xE236615AF7F8B55Bull},
    {"圣诞_脚部", 0x4222E19AEC0CB218ull},
    {"圣诞_配饰", 0xD150EEDAA7A804DAull},
    {"icon_圣诞", 0x29B37637D68A02F3ull},
    {"巡礼_头部", 0x401D83483FF7B5BEull},
    {"巡礼_衣物", 0x7D4186A72723711Dull},
    {"巡礼_下装", 0xC3FDD43C2E5BDEE1ull},
    {"巡礼_脚部", 0x3203150B9DBABEA2ull},
    {"巡礼_配饰", 0x181E28B109C94644ull},
    {"icon_巡礼", 0x823EFCA30110F310ull},
    {"海滩_头部", 0x49D3BE82D1E132C0ull},
    {"海滩_衣物", 0xAA6E99AEBA6FA512ull},
    {"海滩_下装", 0x39888A3BFA2B25F5ull},
    {"海滩_脚部", 0xC5870995E3919DC5ull},
    {"海滩_配饰", 0x324CC36BE0F2FF8Bull},
    {"icon_海滩", 0xCB792BCA7E4EE817ull},
    {"旗袍_头部", 0xE7503071683569D5ull},
    {"旗袍_衣物", 0x0E6A5DDCF4A86269ull},
    {"旗袍_下装", 0x4EED8BC7F0C057DDull},
    {"旗袍_脚部", 0x6A1DF75EBCA034FEull},
    {"旗袍_配饰", 0xC216CFFB09B4C3FAull},
    {"icon_旗袍", 0x7991C93388456C5Full},
    {"婚礼_头部", 0xBC3F0727460D111Aull},
    {"婚礼_衣物", 0xDD4BBA3EC8C0490Aull},
    {"婚礼_下装", 0x990E458D64AF73C8ull},
    {"婚礼_脚部", 0x8F47661D6C6D2730ull},
    {"婚礼_配饰", 0x0DBFEDB2FE5E3F1Aull},
    {"icon_婚礼", 0x8BF1354D57792E46ull},
    {"警察_头部", 0xCD15F74C4C2BABBEull},
    {"警察_衣物", 0x600D1C0DC18E84DDull},
    {"警察_下装", 0x8C7E3B03B009BB58ull},
    {"警察_脚部", 0x1AAB3DC1C10A7905ull},
    {"警察_配饰", 0xC87F9148F045FF7Dull},
    {"icon_警察", 0x0F1272060F081FF7ull},
    {"艺术家_头部", 0xEDDF8D2A39C271C9ull},
    {"艺术家_衣物", 0x6A8ECC671777A2B3ull},
    {"艺术家_下装", 0xD3849B09A8FFCAA4ull},
    {"艺术家_脚部", 0x1C186574BB3EDC71ull},
    {"艺术家_配饰", 0xC790ED00EB7456F9ull},
    {"icon_艺术家", 0xBD903F3D3E5AEFE8ull},
    {"朋克_头部", 0xF748A04C2F045E61ull},
    {"朋克_衣物", 0x84DB6490F60B5945ull},
    {"朋克_下装", 0x34F6B42FAA86DEAFull},
    {"朋克_脚部", 0xCD4D648AF72D83D5ull},
    {"朋克_配饰", 0x0C8EDCB8EE3A5732ull},
    {"icon_朋克", 0x93CF0460F0AF77EDull},
    {"服务员_头部", 0x3EDD2B5FA2221DA6ull},
    {"服务员_衣物", 0xED8F464EBC6D7BB2ull},
    {"服务员_下装", 0xA4FFC61C4B91B234ull},
    {"服务员_脚部", 0x7D8CD3131BDEB7D5ull},
    {"服务员_配饰", 0x322FC104123F7B80ull},
    {"icon_服务员", 0x60734FC49E257469ull},
    {"空姐_头部", 0x6220976A81F1786Eull},
    {"空姐_衣物", 0x3157E0136FC2FF1Aull},
    {"空姐_下装", 0x9A1C24E7704FD95Eull},
    {"空姐_脚部", 0x4312B26F0F078A85ull},
    {"空姐_配饰", 0xE7215F8C60615498ull},
    {"icon_空姐", 0xEDE10F83A9530259ull},
    {"洛可可_头部", 0x34202D7F5863651Eull},
    {"洛可可_衣物", 0x535BBBA32ED93B46ull},
    {"洛可可_下装", 0x26040130178C86DFull},
    {"洛可可_脚部", 0x0A6042FC9309BF14ull},
    {"洛可可_配饰", 0xD6D7F30D9DD07687ull},
    {"icon_洛可可", 0xF7CB9BD81C301CB0ull},
    {"印度_头部", 0x703B231743BEC392ull},
    {"印度_衣物", 0xBA45112ECE066C38ull},
    {"印度_下装", 0x0FEBA3B5BDE27F27ull},
    {"印度_脚部", 0xB34626C506371772ull},
    {"印度_配饰", 0x62B52DFA9BBA593Aull},
    {"icon_印度", 0x43A108FFFD247E8Dull},
    {"泰国_头部", 0xA4524C87E2D024DAull},
    {"泰国_衣物", 0xBAFE6818B8428A5Cull},
    {"泰国_下装", 0x13877AE842FB074Eull},
    {"泰国_脚部", 0x4EA5502D81E10361ull},
    {"泰国_配饰", 0xF1EB27E7162A0B8Full},
    {"icon_泰国", 0xB320C182BCDD49F3ull},
    {"女战士_头部", 0xA7D128A1BD8B2EEDull},
    {"女战士_衣物", 0x53B4B2FB8FDC182Eull},
    {"女战士_下装", 0x7250EFEA6FF1C1B1ull},
    {"女战士_脚部", 0xC46F5CE2709E143Eull},
    {"女战士_配饰", 0xB3CC7844105DA270ull},
    {"icon_女战士", 0xEBD2373BC571177Full},
    {"鱿鱼游戏_头部", 0x1D06BC34A92F36C9ull},
    {"鱿鱼游戏_衣物", 0x17709DE991ADC896ull},
    {"鱿鱼游戏_下装", 0x246676B6A4F07BF9ull},
    {"鱿鱼游戏_脚部", 0x999FF1E47857FBD6ull},
    {"鱿鱼游戏_配饰", 0x631086843B93E628ull},
    {"icon_鱿鱼游戏", 0x4A77ED8F10807F73ull},
    {"街头_头部_back", 0xA3DBAE8D629A433Full},
    {"街头_衣物_back", 0xDECE06684D89A100ull},
    {"街头_下装_back", 0x8CB95E88C74C53C3ull},
    {"街头_脚部_back", 0x59855FA4EB251CE5ull},
    {"街头_配饰_back", 0xEAEB1784432906EDull},
    {"游乐园_头部_back", 0x2673F76D807E5CA3ull},
    {"游乐园_衣物_back", 0xEAF374CCBE647A20ull},
    {"游乐园_下装_back", 0x3FA9E98C4910B60Dull},
    {"游乐园_脚部_back", 0x0EFBC3F212BC1BDDull},
    {"游乐园_配饰_back", 0x70103D833A5B5773ull},
    {"暴走族_头部_back", 0x1D8D4B2BD7D30BF7ull},
    {"暴走族_衣物_back", 0xDF337B2F20216918ull},
    {"暴走族_下装_back", 0x7D6EB611DB51B666ull},
    {"暴走族_脚部_back", 0xE42088788F1FF1F5ull},
    {"暴走族_配饰_back", 0x8D8F84E83AB192C5ull},
    {"冬天_头部_back", 0xF0F59917AECA8999ull},
    {"冬天_衣物_back", 0x6D86F9037AEDEA21ull},
    {"冬天_下装_back", 0x95AE3CA9FBA4FEE3ull},
    {"冬天_脚部_back", 0x483FBD6D8A5A9671ull},
    {"冬天_配饰_back", 0x28BDED2989F0E3B5ull},
    {"机车_头部_back", 0x14D417246740DDD3ull},
    {"机车_衣物_back", 0x154094AE74E3E4C9ull},
    {"机车_下装_back", 0x128B351E639D349Full},
    {"机车_脚部_back", 0xC31F6BBAB6B6C7B1ull},
    {"机车_配饰_back", 0xDEDE1253F7219C1Dull},
    {"学生_头部_back", 0x11414044C6EAEC28ull},
    {"学生_衣物_back", 0x7E018DAFA4151DF6ull},
    {"学生_下装_back", 0xE4452DE99B6BD2BBull},
    {"学生_脚部_back", 0x4EBE1A40CBF4B5C7ull},
    {"学生_配饰_back", 0x9527DD85D8471508ull},
    {"教师_头部_back", 0xA4EC4E25E50FF785ull},
    {"教师_衣物_back", 0x41C233447E69D2D9ull},
    {"教师_下装_back", 0xB7764A236B448766ull},
    {"教师_脚部_back", 0xAC90AD2DDCEF593Bull},
    {"教师_配饰_back", 0xC1D1D4F332C059BFull},
    {"休闲_头部_back", 0x811D3111852FE33Eull},
    {"休闲_衣物_back", 0xFB05429980522F96ull},
    {"休闲_下装_back", 0xAA547172272D5F98ull},
    {"休闲_脚部_back", 0xF02C44C3B9B36739ull},
    {"休闲_配饰_back", 0xDF320053A6B5E36Dull},
    {"下雨_头部_back", 0x7D9F71731CA0E14Eull},
    {"下雨_衣物_back", 0xC9DA37EB56DC26A7ull},
    {"下雨_下装_back", 0x019F75A0D52664A4ull},
    {"下雨_脚部_back", 0x51B503EA65D58C88ull},
    {"下雨_配饰_back", 0x33D38CB0275028F3ull},
    {"商务_头部_back", 0xEFB8C176E5392AFCull},
    {"商务_衣物_back", 0x47B757F1667DCBD8ull},
    {"商务_下装_back", 0xDEE6945BA9E89B02ull},
    {"商务_脚部_back", 0xE5523FA05620BA0Bull},
    {"商务_配饰_back", 0x40C620D7E68C91E5ull},
    {"篮球_头部_back", 0xA1CF1C573635CA92ull},
    {"篮球_衣物_back", 0xEB48E16ECC076190ull},
    {"篮球_下装_back", 0xC349B6C5B7E6CE36ull},
    {"篮球_脚部_back", 0x8E15B57EA62E2841ull},
    {"篮球_配饰_back", 0xE8B9FF6BB60973B4ull},
    {"时尚_头部_back", 0x42A33CF6DF7F81E4ull},
    {"时尚_衣物_back", 0x07D4705BCE83B2DFull},
    {"时尚_下装_back", 0xCD71D4167C71B655ull},
    {"时尚_脚部_back", 0x1EB2220A66AF56EAull},
    {"时尚_配饰_back", 0x7BE4AEDBCD18C465ull},
    {"乐队_头部_back", 0xC07BBA373E6BDBC8ull},
    {"乐队_衣物_back", 0xB5DD8DFC02058514ull},
    {"乐队_下装_back", 0x9248B6BA43B091F7ull},
    {"乐队_脚部_back", 0xD2F58F614470E1E8ull},
    {"乐队_配饰_back", 0x016E490D9050DE40ull},
    {"异域_头部_back", 0x03EEAE94C71104BCull},
    {"异域_衣物_back", 0x98F29E3BBFE3DC04ull},
    {"异域_下装_back", 0x999D8B896CAB1FFEull},
    {"异域_脚部_back", 0x19EA912B2E3079E4ull},
    {"异域_配饰_back", 0x8D8F84E83AB192C5ull},
    {"乡村_头部_back", 0xE738E6F87EBF0F9Dull},
    {"乡村_衣物_back", 0xB30286632EA04E80ull},
    {"乡村_下装_back", 0x355D17C979672C14ull},
    {"乡村_脚部_back", 0x63AACDE40C8B88B5ull},
    {"乡村_配饰_back", 0x71A392E1A0FD5A1Aull},
    {"万圣节_头部_back", 0xCE57B5091F9153CEull},
    {"万圣节_衣物_back", 0xCA24A0707FAF6CF0ull},
    {"万圣节_下装_back", 0x22C1D35BB4696703ull},
    {"万圣节_脚部_back", 0x72A67DF282D1C6DBull},
    {"万圣节_配饰_back", 0x4BFCC6FA3F71C6F2ull},
    {"巫师_头部_back", 0xF72A123C787650F0ull},
    {"巫师_衣物_back", 0x9822D3C148BFA529ull},
    {"巫师_下装_back", 0xB67484B4DE805BC6ull},
    {"巫师_脚部_back", 0x04DF44B19DE73951ull},
    {"巫师_配饰_back", 0x30EB481D5AF1847Dull},
    {"女仆_头部_back", 0x55D3B032ECE42439ull},
    {"女仆_衣物_back", 0xBE870C01FFED799Cull},
    {"女仆_下装_back", 0xCCD2CB65AD111B9Dull},
    {"女仆_脚部_back", 0x2BF79B6447D70A6Full},
    {"女仆_配饰_back", 0x7BB970A3182C78EDull},
    {"工人_头部_back", 0x655AA3EE368DACDCull},
    {"工人_衣物_back", 0x5A25D9B1C1BABD2Dull},
    {"工人_下装_back", 0x0A8E0C5DD1A524EEull},
    {"工人_脚部_back", 0x77987BD3A4EBC783ull},
    {"工人_配饰_back", 0xDEA5F6F972EC991Full},
    {"皇室_头部_back", 0xC6DD565737BE8306ull},
    {"皇室_衣物_back", 0xEC182AE7FE5C4D54ull},
    {"皇室_下装_back", 0x74B61069208757DCull},
    {"皇室_脚部_back", 0x49F1E34FD49231CDull},
    {"皇室_配饰_back", 0x4D99884FAC87DC42ull},
    {"红毯_头部_back", 0x2B88CCD11F4B8FBBull},
    {"红毯_衣物_back", 0xA429928017C357C1ull},
    {"红毯_下装_back", 0x1F83A4219BF27201ull},
    {"红毯_脚部_back", 0x0612214197FD2B46ull},
    {"红毯_配饰_back", 0x9D30FC2A8DD3B10Dull},
    {"韩式_头部_back", 0xACB08EDC3D32B302ull},
    {"韩式_衣物_back", 0xC58A51BD1AD40C0Eull},
    {"韩式_下装_back", 0x3AB2308993F9612Full},
    {"韩式_脚部_back", 0x11E2AA0ED1079B1Full},
    {"韩式_配饰_back", 0xD378551EE40A086Full},
    {"和服_头部_back", 0xB795040D863FFF91ull},
    {"和服_衣物_back", 0x7BBEDE1B2012A93Bull},
    {"和服_下装_back", 0xD4515A6288E2FA58ull},
    {"和服_脚部_back", 0x404EEDB2474468FAull},
    {"和服_配饰_back", 0x30BB86BAB518CB26ull},
    {"圣诞_头部_back", 0xAC1F052BCF21D925ull},
    {"圣诞_衣物_back", 0x64D0330091ECE51Aull},
    {"圣诞_下装_back", 0x97E89339FE36D635ull},
    {"圣诞_脚部_back", 0x9AA2604C6443B535ull},
    {"圣诞_配饰_back", 0xFF19C4D3529F871Aull},
    {"巡礼_头部_back", 0x3BA603C7D77BA9B5ull},
    {"巡礼_衣物_back", 0xA8198C5355DCA104ull},
    {"巡礼_下装_back", 0x9509101F22330D59ull},
    {"巡礼_脚部_back", 0x372D4CEF9EFDCC8Eull},
    {"巡礼_配饰_back", 0x9E140564A6D45021ull},
    {"海滩_头部_back", 0x9CBEA2E0FA1AD200ull},
    {"海滩_衣物_back", 0x99249CCFC6CCE82Bull},
    {"海滩_下装_back", 0xCEA530980911E6A2ull},
    {"海滩_脚部_back", 0x7EFF54E36F825347ull},
    {"海滩_配饰_back", 0xEAEB1784432906EDull},
    {"旗袍_头部_back", 0xBDEEF807819BDDCCull},
    {"旗袍_衣物_back", 0x2A5532280E6859C3ull},
    {"旗袍_下装_back", 0x0F5BB88B1CE105DBull},
    {"旗袍_脚部_back", 0xB19C67C13DFBA247ull},
    {"旗袍_配饰_back", 0x6D89D581CD81DB16ull},
    {"婚礼_头部_back", 0xF708396122B1FBB9ull},
    {"婚礼_衣物_back", 0x6AF80E35F95BB40Aull},
    {"婚礼_下装_back", 0x96DA69C5D88F3214ull},
    {"婚礼_脚部_back", 0x314016E705226657ull},
    {"婚礼_配饰_back", 0xE1056DF3FCD55684ull},
    {"警察_头部_back", 0x6727CF0252576C3Full},
    {"警察_衣物_back", 0xD16644A4AE787BF9ull},
    {"警察_下装_back", 0x2ECFD3AA2F8EDD04ull},
    {"警察_脚部_back", 0x8FB525F68DFD6B9Cull},
    {"警察_配饰_back", 0x8D8F84E83AB192C5ull},
    {"艺术家_头部_back", 0x3DCEC774002660B8ull},
    {"艺术家_衣物_back", 0x25667E134387BEF0ull},
    {"艺术家_下装_back", 0x09F8E177F77435D8ull},
    {"艺术家_脚部_back", 0xC08D6CB1A9E51AFBull},
    {"艺术家_配饰_back", 0xAF4121BB277E40F0ull},
    {"朋克_头部_back", 0xC7AC91E24F299423ull},
    {"朋克_衣物_back", 0x5EECF601F2A2A13Eull},
    {"朋克_下装_back", 0xA27FE7B806AA01F2ull},
    {"朋克_脚部_back", 0x803797276D3DDCE4ull},
    {"朋克_配饰_back", 0xCF52DA14510A1782ull},
    {"服务员_头部_back", 0x364C78D4A4C73A30ull},
    {"服务员_衣物_back", 0xC7AF61AE2ECEF458ull},
    {"服务员_下装_back", 0x125500259FD0210Eull},
    {"服务员_脚部_back", 0x7473A9E585ABCE57ull},
    {"服务员_配饰_back", 0x73CC90AEDC06B92Eull},
    {"空姐_头部_back", 0x23DB8E7864D00E22ull},
    {"空姐_衣物_back", 0x4FE72FF573041DEFull},
    {"空姐_下装_back", 0x920A9448FC5091C7ull},
    {"空姐_脚部_back", 0xDDF6A9E9300FA1D5ull},
    {"空姐_配饰_back", 0x196E92BB4E754F8Eull},
    {"洛可可_头部_back", 0x95E27DBF035F8060ull},
    {"洛可可_衣物_back", 0x4926BAAA6B5E31A4ull},
    {"洛可可_下装_back", 0x2696E0A67D290434ull},
    {"洛可可_脚部_back", 0x28B0B8DBAD40D659ull},
    {"洛可可_配饰_back", 0xB26D1A71BC92BD80ull},
    {"印度_头部_back", 0x09D25C4CD34C4669ull},
    {"印度_衣物_back", 0x30994ADABB0E9E92ull},
    {"印度_下装_back", 0xE4FCC9A553D427A3ull},
    {"印度_脚部_back", 0xFB2258714320B94Bull},
    {"印度_配饰_back", 0x8D8F84E83AB192C5ull},
    {"泰国_头部_back", 0x503FFB6CC0F75C92ull},
    {"泰国_衣物_back", 0x9F9F8578E516F518ull},
    {"泰国_下装_back", 0x7335D97D23016B49ull},
    {"泰国_脚部_back", 0xF328BD05A4ABCE3Cull},
    {"泰国_配饰_back", 0xB9B1C665E9DFF88Cull},
    {"女战士_头部_back", 0x9F0656E804032502ull},
    {"女战士_衣物_back", 0x425FC498F0E7C615ull},
    {"女战士_下装_back", 0xDEB859F2E5C97285ull},
    {"女战士_脚部_back", 0xAEFEF2B1F5B43A14ull},
    {"女战士_配饰_back", 0xF0E14399993A74DBull},
    {"鱿鱼游戏_头部_back", 0x5AE689CE41F92345ull},
    {"鱿鱼游戏_衣物_back", 0x98714BDB8B72C31Eull},
    {"鱿鱼游戏_下装_back", 0x5F4A818E8AD4043Eull},
    {"鱿鱼游戏_脚部_back", 0x6AEE64FFD679A7B5ull},
    {"鱿鱼游戏_配饰_back", 0x77154A8C612B13DAull},
    {"piece_backdrop", 0xBF9E00E6632DCA85ull},
    {"ui_panel", 0xA05910CE1A17BD2Eull},
    {"ui_button_pink", 0x0533D240A180290Eull},
    {"ui_button_violet", 0x836D6ECFB17352A2ull},
    {"ui_prize_tile", 0x15B55B18C4274A81ull},
    {"ui_star", 0x0D7CA8789E0AD9BAull},
    {"ui_trophy", 0x6C77445655BE6CA1ull},
    {"ui_diamond", 0x3ADE25ADB601A658ull},
    {"ui_check", 0xEF027B3B73D84553ull},
    {"ui_lock", 0x616D6BB90AEBF97Dull},
    {"ui_close", 0x039D7E9DDE0D76AEull},
    {"wheel_disc", 0xF654880F17CB6B6Full},
    {"wheel_pointer", 0x6D041BD6E532ADC1ull},
    {"wheel_prize_0", 0x252C29441BF15F51ull},
    {"wheel_prize_1", 0x17F1853197A3E689ull},
    {"wheel_prize_2", 0xC5A76C2398C28534ull},
    {"wheel_prize_3", 0x91E05A248FFDC012ull},
    {"wheel_prize_4", 0x5D22CC49EBBB8837ull},
    {"wheel_prize_5", 0xA309517236384628ull},
    {"doll_body", 0x481709FE627EF297ull},
    {"doll_face", 0x30765C1C8C311D18ull},
    {"doll_face_blink", 0xDFB1DFB5FF38EC2Bull},
    {"doll_hair", 0xE40FDB9D72CD1CE2ull},
    {"doll_body_back", 0x297C57F2AC11FC17ull},
    {"doll_hair_back", 0x987FE47E575FA4BFull},
    {"youyu_doll_front", 0x5C39D7ED036BE98Eull},
    {"youyu_doll_back", 0x0A4F5AE7B4CD5E07ull},
    {"youyu_top_player", 0x158DFEE7AC594BD7ull},
    {"youyu_pants_player", 0x48A07152077FC0CBull},
    {"youyu_top_rival", 0x0D07E9987CC1E2BEull},
    {"youyu_pants_rival", 0x095218CF3753776Cull},
    {"youyu_top_player_back", 0x33C5BECD8CD53633ull},
    {"youyu_pants_player_back", 0x636AD5564E7D2B3Aull},
    {"youyu_top_rival_back", 0xCC84B344F09A7867ull},
    {"youyu_pants_rival_back", 0x3EE7E0CE1379147Dull},
    {"ground_default", 0x0EBBE949F9FAC5FBull},
    {"ground_stripes", 0x32E81ABAE4B3D2EEull},
    {"ground_checks", 0x35419E58658F4837ull},
    {"ground_wood", 0xDD12505CDDC22394ull},
    {"ground_sand", 0x57353F5B83DE560Dull},
    {"ground_snow", 0x3299579B568BD4B8ull},
    {"ground_marble", 0xC29F587F4F5339E2ull},
    {"ground_red", 0x0AAB8CCE68BDB7FFull},
    {"sky_day", 0xBC912D5601F4F71Bull},
    {"sky_dawn", 0x1642E7861BA8F968ull},
    {"sky_sunset", 0xF280DF754123D3AEull},
    {"sky_night", 0x3076E6BEDA1DEA42ull},
    {"sky_pink", 0xD856DBE0F43AB944ull},
    {"sky_storm", 0xEB6A237A74FD0AF5ull},
};
// clang-format on

void ExpectHash(const std::string& name, std::uint64_t actual) {
    // Looks the name up without inserting; the table is const, so operator[] would not compile.
    // Entries are compared by name, and several names may rightly share one value: 暴走族_配饰_back,
    // 异域_配饰_back, 警察_配饰_back and 印度_配饰_back all expect 0x8D8F84E83AB192C5.
    auto it = kExpected.find(name);
    if (it == kExpected.end()) {
        // A name with no entry is a failure and not a skip, so a newly added theme or picture
        // cannot go in without its hash being recorded. Control then falls through to the printing
        // below, which gives the row to add.
        ADD_FAILURE() << name << " has no expected value";
    } else if (it->second == actual) {
        // The only path that leaves early, so a matching item prints nothing and the output holds
        // rows just for new or changed names.
        return;
    } else {
        // ADD_FAILURE records the failure and carries on, where FAIL would return from this
        // function before the replacement row is printed.
        ADD_FAILURE() << name << " changed";
    }
    // The fixed text and the 16 digits take 32 characters, which with the terminating zero leaves
    // room for a name of 127 bytes. In UTF-8 a Chinese character here takes three bytes, so
    // 鱿鱼游戏_头部_back needs 24 and its row comes to 56. A longer name would be cut short by snprintf,
    // not written past the buffer, but the printed row would then be incomplete.
    char line[160];
    // The layout matches a table row exactly, indentation and trailing comma included. The value
    // is padded to 16 upper-case digits, so a hash with a leading zero keeps it, as in
    // 0x0E0EE6361376894B. PRIX64 supplies the right length modifier for a 64-bit value on each
    // platform.
    std::snprintf(line, sizeof line, "    {\"%s\", 0x%016" PRIX64 "ull},", name.c_str(), actual);
    std::printf("%s\n", line);
}

// Walks from the name lists to the library and from there to the table. Each name can fail on its
// own as missing, unknown or changed, and the walk goes on after any of these, so after a
// deliberate redraw one run yields all the rows to replace.
TEST(OutfitArtPixelsTest, EveryPictureAndMaterialKeepsItsPixels) {
    // A library of its own keeps the picture count below down to what Generate adds. With the
    // global library, pictures registered by other code would be counted as well.
    engine::AssetLibrary library;
    OutfitArt::Options options;
    // Only the thread count is set; the sizes stay at their defaults, and they must, since the
    // size is part of each picture's hash. Running on one thread keeps the order of the work out
    // of the result.
    options.threads = 1;
    OutfitArt::Generate(library, options);

    // Counts the names asked for, to be compared with the library's own count once all the picture
    // lists have been walked.
    std::size_t sprites = 0;
    // Captures by reference because it updates the counter and reads the library, both local to
    // the test. The counter goes up before the lookup, so it stands for names requested, not
    // pictures found. A missing picture therefore also upsets the final count, unless an unlisted
    // one happens to make up for it.
    auto sprite = [&](const std::string& name) {
        ++sprites;
        const engine::Sprite* s = library.FindSprite(name);
        // Must come before the dereference below. The return leaves only the lambda, so the
        // remaining names are still checked.
        if (!s) {
            ADD_FAILURE() << name << " is missing";
            return;
        }
        ExpectHash(name, HashOf(*s));
    };
    // Each theme asks for a front and a back per slot and one badge. With the table's five slots
    // that makes 11 names, and its 38 themes account for 418 of the entries. A theme or slot added
    // to these lists is picked up here without a change to the test, and then fails until its rows
    // are in the table.
    for (const std::string& theme : TitleEunm::ThemeNames()) {
        for (const std::string& slot : TitleEunm::SlotNames()) {
            sprite(theme + "_" + slot);
            // The back name is built by the art code and not spelled out here, so the test follows
            // its naming rule; the matching table rows end in _back.
            sprite(OutfitArt::BackName(theme + "_" + slot));
        }
        // Badges sit outside the slot loop, one per theme, and no back view is requested for them.
        sprite("icon_" + theme);
    }
    // These three lists and the theme names must not overlap. A name listed twice would be counted
    // twice while the library holds one picture for it, and the count comparison would fail
    // although every hash matches.
    for (const std::string& n : OutfitArt::UiPictureNames()) sprite(n);
    for (const std::string& n : OutfitArt::DollPictureNames()) sprite(n);
    for (const std::string& n : OutfitArt::SetPiecePictureNames()) sprite(n);
    // A picture outside the listed names would go unchecked.
    EXPECT_EQ(library.SpriteCount(), sprites);

    // Materials are looked up separately and leave the picture counter alone, so their loop can
    // follow the count comparison. A new material has to appear in MaterialNames() to be checked
    // here.
    for (const std::string& n : OutfitArt::MaterialNames()) {
        const engine::Material* m = library.FindMaterial(n);
        // Skips just this material, since there is nothing to hash, and goes on with the next one.
        if (!m) {
            ADD_FAILURE() << n << " is missing";
            continue;
        }
        // Overload resolution picks the material version of HashOf, while the comparison and the
        // printed row are the same as for pictures.
        ExpectHash(n, HashOf(*m));
    }
}

}  // namespace
