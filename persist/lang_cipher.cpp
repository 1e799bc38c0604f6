/*
 * Enciphers and deciphers language-pack bytes with Blowfish in CBC mode. The key is the SHA-256 of
 * a per-pack salt followed by a fixed passphrase. An enciphered pack is the salt, then the IV,
 * then the ciphertext, which has the same length as the plaintext because a short tail is handled
 * without padding. Lang_Encrypt without a salt and IV draws both from the system random generator,
 * and Lang_Decrypt reads them back from the front of its input.
 */
#include "persist/lang_cipher.h"

#include <QRandomGenerator>

#include <nettle/blowfish.h>
#include <nettle/sha2.h>

#include <cstring>
#include <string_view>

namespace {

constexpr char16_t kPassphrase[] = u"1987-1993-07-25";
constexpr size_t kBlock = BLOWFISH_BLOCK_SIZE;
using Block = std::array<uint8_t, kBlock>;

// Wipes the key schedule when it goes out of use.
class Blowfish {
public:
    // Nettle reports a weak key with 0, but a weak key still enciphers; only a length outside
    // Blowfish's range is refused here.
    explicit Blowfish(QByteArrayView key) { blowfish_set_key(&ctx_, size_t(key.size()), reinterpret_cast<const uint8_t*>(key.data())); }
    // The whole 32-byte digest from pack_key becomes the Blowfish key.
    explicit Blowfish(const std::array<uint8_t, 32>& key) : Blowfish(QByteArrayView(reinterpret_cast<const char*>(key.data()), qsizetype(key.size()))) { }
    ~Blowfish() { std::memset(&ctx_, 0, sizeof ctx_); }
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    Block encrypt(const Block& in) const
    {
        Block out;
        blowfish_encrypt(&ctx_, kBlock, out.data(), in.data());
        return out;
    }
    Block decrypt(const Block& in) const
    {
        Block out;
        blowfish_decrypt(&ctx_, kBlock, out.data(), in.data());
        return out;
    }

private:
    blowfish_ctx ctx_ {};
};

// The caller must leave kBlock bytes from `at`: cbc asks only for whole blocks, and Lang_Decrypt
// checks its length before reading the IV this way.
Block block_at(QByteArrayView bytes, qsizetype at)
{
    Block b;
    std::memcpy(b.data(), bytes.data() + at, kBlock);
    return b;
}

Block xor_blocks(const Block& a, const Block& b)
{
    Block r;
    for (size_t i = 0; i < kBlock; ++i)
        r[i] = a[i] ^ b[i];
    return r;
}

// CBC over whole blocks; a tail shorter than a block is XOR-ed with the encryption of the
// chaining value, which makes the operation its own inverse for that tail.
QByteArray cbc(const Blowfish& bf, Block chain, QByteArrayView in, bool encrypt)
{
    QByteArray out(in.size(), Qt::Uninitialized);
    // whole is the length rounded down to whole blocks. For 20 bytes in 8-byte blocks, 16 go
    // through CBC and the last 4 through the tail.
    const qsizetype whole = in.size() / qsizetype(kBlock) * qsizetype(kBlock);
    for (qsizetype at = 0; at < whole; at += qsizetype(kBlock)) {
        const Block src = block_at(in, at);
        Block dst;
        if (encrypt) {
            dst = bf.encrypt(xor_blocks(src, chain));
            // Encryption chains on the ciphertext it just made, and decryption on the ciphertext
            // it just read. Both directions therefore end with the same chain value, the last
            // whole ciphertext block or the IV when there is none, and so both derive the same
            // tail pad.
            chain = dst;
        } else {
            dst = xor_blocks(bf.decrypt(src), chain);
            chain = src;
        }
        std::memcpy(out.data() + at, dst.data(), kBlock);
    }
    // The pad is computed even when the input is all whole blocks; it then goes unused.
    const Block pad = bf.encrypt(chain);
    for (qsizetype i = whole; i < in.size(); ++i)
        out[i] = char(uint8_t(in[i]) ^ pad[size_t(i - whole)]);
    return out;
}

} // namespace

std::array<uint8_t, 32> sha256_of(QByteArrayView bytes)
{
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, size_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, 32> digest;
    sha256_digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::array<uint8_t, 8> blowfish_encrypt_block(QByteArrayView key, const std::array<uint8_t, 8>& block)
{
    return Blowfish(key).encrypt(block);
}

std::array<uint8_t, 32> pack_key(const std::array<uint8_t, kPackSaltSize>& salt)
{
    QByteArray input(reinterpret_cast<const char*>(salt.data()), qsizetype(salt.size()));
    // After the salt, each UTF-16 unit is fed in as two bytes, low byte first.
    for (char16_t c : std::u16string_view(kPassphrase)) {
        input += char(c & 0xFF);
        input += char(c >> 8);
    }
    return sha256_of(input);
}

std::optional<QByteArray> Lang_Decrypt(QByteArrayView ms_in)
{
    // Input too short to hold the salt and IV gives nullopt. Input of exactly that length gives an
    // empty plaintext.
    if (ms_in.size() < qsizetype(kPackSaltSize + kPackIvSize))
        return std::nullopt;
    std::array<uint8_t, kPackSaltSize> salt;
    std::memcpy(salt.data(), ms_in.data(), salt.size());
    const Blowfish bf(pack_key(salt));
    // The first block after the salt seeds the chain. Everything after the salt and IV is
    // deciphered.
    return cbc(bf, block_at(ms_in, kPackSaltSize), ms_in.sliced(kPackSaltSize + kPackIvSize), false);
}

std::optional<QByteArray> Lang_Encrypt(QByteArrayView ms_in, const std::array<uint8_t, kPackSaltSize>& salt,
    const std::array<uint8_t, kPackIvSize>& iv)
{
    const Blowfish bf(pack_key(salt));
    Block chain;
    std::memcpy(chain.data(), iv.data(), kBlock);
    QByteArray out;
    // The output is exactly salt plus IV plus the input length, since cbc adds no padding.
    out.reserve(qsizetype(salt.size() + iv.size()) + ms_in.size());
    out.append(reinterpret_cast<const char*>(salt.data()), qsizetype(salt.size()));
    out.append(reinterpret_cast<const char*>(iv.data()), qsizetype(iv.size()));
    out += cbc(bf, chain, ms_in, true);
    return out;
}

std::optional<QByteArray> Lang_Encrypt(QByteArrayView ms_in)
{
    std::array<uint8_t, kPackSaltSize> salt;
    std::array<uint8_t, kPackIvSize> iv;
    // A fresh random salt gives a fresh key on every call, so the same text enciphers differently
    // each time.
    auto* rng = QRandomGenerator::system();
    for (auto& b : salt)
        b = uint8_t(rng->bounded(256));
    for (auto& b : iv)
        b = uint8_t(rng->bounded(256));
    return Lang_Encrypt(ms_in, salt, iv);
}
