#pragma once
// O libcurl (e as quase trinta bibliotecas que ele puxa) só é carregado no primeiro uso (e-mail,
// NFS-e): a partida do programa não paga por ele.
#include <curl/curl.h>

struct Libcurl {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
};

// nullptr quando a biblioteca não está instalada.
const Libcurl* libcurl();
