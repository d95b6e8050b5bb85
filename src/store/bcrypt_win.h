// The functions of the system's cryptography library (bcrypt.dll) that the program uses,
// reached through the library loaded from the system directory at run time (see
// base/system_library_win.h). Each takes the arguments of its namesake "BCrypt..."; when
// the library or the function is missing it fails with kBcryptMissing.
#pragma once

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include "base/system_library_win.h"

namespace tarnwick::bcrypt {

// STATUS_DLL_NOT_FOUND.
inline constexpr NTSTATUS kBcryptMissing = static_cast<NTSTATUS>(0xC0000135L);

// The library is loaded once, on the first call from any wrapper, and all of them share it for the
// rest of the run. Function-local static initialisation is thread-safe.
inline const SystemLibrary& Library() {
  static const SystemLibrary library(L"bcrypt.dll");
  return library;
}

inline NTSTATUS OpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, LPCWSTR id,
                                      LPCWSTR implementation, ULONG flags) {
  // Each wrapper looks its function up once, on its first call, and keeps the result even when the
  // lookup fails, so a missing function is never searched for again.
  static const auto function =
      Library().Find<decltype(BCryptOpenAlgorithmProvider)>("BCryptOpenAlgorithmProvider");
  // Without the function no argument is touched, and the caller gets kBcryptMissing, which
  // NT_SUCCESS counts as a failure like any other error status.
  return function ? function(algorithm, id, implementation, flags) : kBcryptMissing;
}

inline NTSTATUS CloseAlgorithmProvider(BCRYPT_ALG_HANDLE algorithm, ULONG flags) {
  static const auto function =
      Library().Find<decltype(BCryptCloseAlgorithmProvider)>("BCryptCloseAlgorithmProvider");
  return function ? function(algorithm, flags) : kBcryptMissing;
}

inline NTSTATUS SetProperty(BCRYPT_HANDLE object, LPCWSTR property, PUCHAR input, ULONG size,
                            ULONG flags) {
  static const auto function = Library().Find<decltype(BCryptSetProperty)>("BCryptSetProperty");
  return function ? function(object, property, input, size, flags) : kBcryptMissing;
}

inline NTSTATUS DeriveKeyPbkdf2(BCRYPT_ALG_HANDLE prf, PUCHAR password, ULONG password_size,
                                PUCHAR salt, ULONG salt_size, ULONGLONG iterations, PUCHAR derived,
                                ULONG derived_size, ULONG flags) {
  static const auto function =
      Library().Find<decltype(BCryptDeriveKeyPBKDF2)>("BCryptDeriveKeyPBKDF2");
  return function ? function(prf, password, password_size, salt, salt_size, iterations, derived,
                             derived_size, flags)
                  : kBcryptMissing;
}

inline NTSTATUS GenerateSymmetricKey(BCRYPT_ALG_HANDLE algorithm, BCRYPT_KEY_HANDLE* key,
                                     PUCHAR key_object, ULONG key_object_size, PUCHAR secret,
                                     ULONG secret_size, ULONG flags) {
  static const auto function =
      Library().Find<decltype(BCryptGenerateSymmetricKey)>("BCryptGenerateSymmetricKey");
  return function
             ? function(algorithm, key, key_object, key_object_size, secret, secret_size, flags)
             : kBcryptMissing;
}

// This destroys only the key handle; a key object buffer given to GenerateSymmetricKey belongs to
// the caller and must outlive the key.
inline NTSTATUS DestroyKey(BCRYPT_KEY_HANDLE key) {
  static const auto function = Library().Find<decltype(BCryptDestroyKey)>("BCryptDestroyKey");
  return function ? function(key) : kBcryptMissing;
}

// Encrypt and Decrypt take the same arguments in the same order, and the iv buffer is passed
// through as is, so any change the library makes to it reaches the caller.
inline NTSTATUS Encrypt(BCRYPT_KEY_HANDLE key, PUCHAR input, ULONG input_size, VOID* padding,
                        PUCHAR iv, ULONG iv_size, PUCHAR output, ULONG output_size, ULONG* written,
                        ULONG flags) {
  static const auto function = Library().Find<decltype(BCryptEncrypt)>("BCryptEncrypt");
  return function ? function(key, input, input_size, padding, iv, iv_size, output, output_size,
                             written, flags)
                  : kBcryptMissing;
}

inline NTSTATUS Decrypt(BCRYPT_KEY_HANDLE key, PUCHAR input, ULONG input_size, VOID* padding,
                        PUCHAR iv, ULONG iv_size, PUCHAR output, ULONG output_size, ULONG* written,
                        ULONG flags) {
  static const auto function = Library().Find<decltype(BCryptDecrypt)>("BCryptDecrypt");
  return function ? function(key, input, input_size, padding, iv, iv_size, output, output_size,
                             written, flags)
                  : kBcryptMissing;
}

// On kBcryptMissing the buffer is left as it was, so a caller must check the status before using
// the bytes.
inline NTSTATUS GenRandom(BCRYPT_ALG_HANDLE algorithm, PUCHAR buffer, ULONG size, ULONG flags) {
  static const auto function = Library().Find<decltype(BCryptGenRandom)>("BCryptGenRandom");
  return function ? function(algorithm, buffer, size, flags) : kBcryptMissing;
}

}  // namespace tarnwick::bcrypt
