/*
 * Loads libcurl.so.4 on the first call, resolves the ten entry points into a static Libcurl table
 * and runs curl_global_init, caching either the table or nullptr for every later call.
 */
#include "tools/libcurl_tardia.h"

#include "base/biblioteca_tardia.h"

const Libcurl* libcurl() {
    // The static local runs the lambda once, even with concurrent callers, and a failed load stays
    // cached without retry.
    static const Libcurl* const carregada = []() -> const Libcurl* {
        BibliotecaTardia so("libcurl.so.4");
        static Libcurl f;
        if (!so.poe(f.global_init, "curl_global_init") || !so.poe(f.easy_init, "curl_easy_init") ||
            !so.poe(f.easy_cleanup, "curl_easy_cleanup") || !so.poe(f.easy_reset, "curl_easy_reset") ||
            !so.poe(f.easy_setopt, "curl_easy_setopt") || !so.poe(f.easy_perform, "curl_easy_perform") ||
            !so.poe(f.easy_getinfo, "curl_easy_getinfo") || !so.poe(f.easy_strerror, "curl_easy_strerror") ||
            !so.poe(f.slist_append, "curl_slist_append") || !so.poe(f.slist_free_all, "curl_slist_free_all"))
            return nullptr;
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &f;
    }();
    return carregada;
}
