/*
 * Holds the maker's web and mail addresses as compile-time constants; being inline, each stays one
 * object however many sources include it.
 */
#pragma once

// The maker's addresses.
inline constexpr const char* otherproductpage = "https://www.tarnby.example/glasswipe-vault/";
inline constexpr const char* softwarepage = "https://www.tarnby.example/software/";
inline constexpr const char* homepage = "https://www.tarnby.example/";
inline constexpr const char* makeremail = "player@tarnby.example";
inline constexpr const char* faqpage = "https://www.tarnby.example/tarntvradio/faq/";
