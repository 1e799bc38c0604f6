#pragma once
// The cipher of language packs: 8 bytes of salt H, an 8-byte initialisation vector, then the
// text enciphered with Blowfish in CBC mode under the SHA-256 digest of H and a fixed
// passphrase (as UTF-16 little-endian). A last partial block is combined with the encryption
// of the current chaining value, in both directions.

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

constexpr size_t kPackSaltSize = 8;
constexpr size_t kPackIvSize = 8;

// The deciphered text of a pack; nullopt when the pack is shorter than its header or the
// cipher cannot be set up.
std::optional<QByteArray> Lang_Decrypt(QByteArrayView ms_in);

// A pack of `ms_in` with a new random salt and vector.
std::optional<QByteArray> Lang_Encrypt(QByteArrayView ms_in);
// The same with a given salt and vector (reproducible packs for the build).
std::optional<QByteArray> Lang_Encrypt(QByteArrayView ms_in, const std::array<uint8_t, kPackSaltSize>& salt,
    const std::array<uint8_t, kPackIvSize>& iv);

// The key of a pack: SHA-256 of the salt followed by the passphrase as UTF-16 little-endian.
std::array<uint8_t, 32> pack_key(const std::array<uint8_t, kPackSaltSize>& salt);

// The two primitives, for checking them against their published values.
std::array<uint8_t, 32> sha256_of(QByteArrayView bytes);
std::array<uint8_t, 8> blowfish_encrypt_block(QByteArrayView key, const std::array<uint8_t, 8>& block);
