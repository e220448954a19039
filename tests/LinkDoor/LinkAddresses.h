#pragma once

#include <string>
#include <vector>

namespace quorvel::testing {

/// An address that no program may be given, and a part of the reason.
struct HostileAddress {
    std::string text{};
    std::string reason{};
};

/// Returns addresses that programs would misread, run, or read in different ways.
inline std::vector<HostileAddress> hostileAddresses() {
    const std::string start = "http://good.test/";
    return {
        {"", "not a web or mail address"},
        {"-new-window", "not a web or mail address"},
        {"--profile=/tmp/x", "not a web or mail address"},
        {"http", "not a web or mail address"},
        {"file:///etc/passwd", "not a web or mail address"},
        {"javascript:alert(1)", "not a web or mail address"},
        {"data:text/html,<script>alert(1)</script>", "not a web or mail address"},
        {"about:config", "not a web or mail address"},
        {"ftp://good.test/", "not a web or mail address"},
        {"view-source:http://good.test/", "not a web or mail address"},
        {"/etc/passwd", "not a web or mail address"},
        {" http://good.test/", "not a web or mail address"},
        {"https:", "no host"},
        {"http:good.test", "no host"},
        {"http:/good.test/", "no host"},
        {"http://", "no host"},
        {"http:///good.test/", "no host"},
        {"http://?q=good.test", "no host"},
        {"http://#good.test", "no host"},
        {"http://user:secret@/", "no host"},
        {"http://:80/", "no host"},
        {"http://user@:80/", "no host"},
        {"http://user@good.test@/", "no host"},
        {"http://[]/", "no host"},
        {"http://[::1/", "no host"},
        {"http://good.test evil.test/", "space"},
        {"http://good.test\\@evil.test/", "backslash"},
        {"https:\\\\evil.test\\", "backslash"},
        {"http://good.test/a\\b?c", "backslash"},
        {"mailto:a\\b@good.test", "backslash"},
        {start + "a\nb", "control characters"},
        {start + "a\rb", "control characters"},
        {start + "\tb", "control characters"},
        {start + "\x1b]0;title\x07", "control characters"},
        {start + "\x7f", "control characters"},
        {start + "\xC2\x9B"
                 "31m",
         "control characters"},
        {start + "\u2028", "control characters"},
        {start + "\u202Egpj.exe", "control characters"},
        {start + "\u2066", "control characters"},
        {start + "\u061C", "control characters"},
        {start + "a\u200Fb", "control characters"},
        {start + "\xFF", "UTF-8"},
        {start + "\xED\xA0\x80", "UTF-8"},
        {"\u202Ehttp://good.test/", "control characters"},
        {start + std::string(32768 - start.size() + 1, 'a'), "32 KiB"},
    };
}

/// Returns addresses that must arrive unchanged, however strange they look.
inline std::vector<std::string> acceptedAddresses() {
    const std::string start = "https://good.test/";
    return {
        "http://good.test",
        "HTTP://GOOD.TEST/",
        "hTTps://good.test/",
        "mailto:someone@good.test?subject=a%20b",
        "mailto:",
        "http://localhost:8080/path?query#fragment",
        "http://[::1]:8080/",
        "https://user:secret@good.test/",
        start + "?q=a\\b",
        start + "#a\\b",
        start + "a b",
        start + "%20%0A%00",
        start + "$(id)`id`;id|id&id>id<id",
        start + "'\"\"'",
        start + "*?[a-z]~{a,b}!",
        start + "%u%U%f%F%i%c%k%%",
        start + "äöü-日本語",
        "https://bücher.test/",
        start + std::string(32768 - start.size(), 'a'),
    };
}

} // namespace quorvel::testing
