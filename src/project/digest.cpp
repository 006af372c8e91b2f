/*
 * Computes SHA-256 digests of given bytes or of a model's layout. modelDigest() packs the layout
 * into one byte string and hands it to sha256Hex(), which takes its two library functions from
 * crypto() and throws when either is absent.
 */
#include "project/digest.h"

#include <openssl/evp.h>

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>

namespace kavrin {

namespace {

// libcrypto is opened the first time a digest is asked for, not linked: loading it costs every
// start of every program several milliseconds, and only projects need it.
struct Crypto {
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

// The static is filled once, so a failed load is not tried again and later digests throw too. The
// library stays open because the pointers lead into it.
const Crypto& crypto() {
    static const Crypto loaded = [] {
        Crypto c;
        if (void* library = dlopen(KAVRIN_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL)) {
            c.digest = reinterpret_cast<decltype(&EVP_Digest)>(dlsym(library, "EVP_Digest"));
            c.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(dlsym(library, "EVP_sha256"));
        }
        return c;
    }();
    return loaded;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    const Crypto& c = crypto();
    if (!c.digest || !c.sha256)
        throw std::runtime_error("SHA-256 could not be computed: " KAVRIN_LIBCRYPTO
                                 " could not be loaded");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (c.digest(bytes.data(), bytes.size(), digest, &length, c.sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 could not be computed");
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(size_t(length) * 2);
    for (unsigned int k = 0; k < length; ++k) {
        // High half first: a byte of 0x3C gives "3c", and 0x05 keeps its leading zero as "05".
        text += hex[digest[k] >> 4];
        text += hex[digest[k] & 15];
    }
    return text;
}

namespace {

// Copies the value as it lies in memory, so its type's width and the machine's byte order enter
// the digest.
template <class T>
void append(std::string& bytes, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

}  // namespace

std::string modelDigest(const Model& model) {
    std::string bytes;
    bytes.reserve(size_t(model.NNODE()) * 24 + size_t(model.NFRAME()) * 8 + 64);
    // Each count precedes its list, so the same numbers divided otherwise between the lists give
    // other bytes. Changing the order or a type here changes the digest of every model.
    append(bytes, model.NNODE());
    for (int n = 1; n <= model.NNODE(); ++n)
        for (double c : {model.NODES[n].X, model.NODES[n].Y, model.NODES[n].Z})
            append(bytes, c);
    append(bytes, model.NFRAME());
    for (int f = 1; f <= model.NFRAME(); ++f)
        for (int end : {model.FRAMES[f].I, model.FRAMES[f].J})
            append(bytes, end);
    append(bytes, model.NSHELL());
    for (int s = 1; s <= model.NSHELL(); ++s) {
        const TSHELL& shell = model.SHELLS[s];
        for (int corner : {shell.I, shell.J, shell.K, shell.L})
            append(bytes, corner);
    }
    append(bytes, model.NSOLID());
    for (int s = 1; s <= model.NSOLID(); ++s)
        for (int k = 1; k <= 8; ++k)
            append(bytes, model.SOLIDS[s].corner(k));
    return sha256Hex(bytes);
}

}  // namespace kavrin
