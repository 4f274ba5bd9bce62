/*
 * Describes the network configuration handed to the device, as constant rows in a single flat
 * group. Every row is A and no row names a layout version. The required rows are tipoInter,
 * tipoLan and proxy; the others are optional because they depend on the kind of network or proxy
 * chosen. The ids start at C01 as the issuer's do in the sale, so an id is unique only within its
 * own kind of document.
 */
#pragma once

// Fields of the device's network settings (config).

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos::config {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat tipoInter{{"C01", "tipoInter", T::tcStr, 1, 4, 1, 1, "Tipo de interface de rede utilizada pelo Equipamento"}, A};
inline constexpr CampoSat SSID{{"C02", "SSID", T::tcStr, 1, 32, 0, 1, "Nome da rede sem fio do estabelecimento"}, A};
inline constexpr CampoSat seg{{"C03", "seg", T::tcStr, 1, 25, 0, 1, "Se a rede sem fio possui algum tipo de segurança"}, A};
inline constexpr CampoSat codigo{{"C04", "codigo", T::tcStr, 1, 64, 0, 1, "Frase ou chave de acesso à rede sem fio"}, A};
inline constexpr CampoSat tipoLan{{"C05", "tipoLan", T::tcStr, 1, 8, 1, 1, "Tipo de Rede LAN utilizada"}, A};
inline constexpr CampoSat usuario{{"C11", "usuario", T::tcStr, 1, 64, 0, 1, "Se a rede necessitar de usuário para obtenção do endereço IP"}, A};
inline constexpr CampoSat senha{{"C12", "senha", T::tcStr, 1, 64, 0, 1, "Se a rede necessitar de senha para obtenção do endereço IP"}, A};
// Fifteen characters hold the longest dotted IPv4 address, 255.255.255.255.
inline constexpr CampoSat lanIP{{"C06", "lanIP", T::tcStr, 1, 15, 0, 1, "Endereço IP"}, A};
inline constexpr CampoSat lanMask{{"C07", "lanMask", T::tcStr, 1, 15, 0, 1, "Máscara de sub-rede"}, A};
inline constexpr CampoSat lanGW{{"C08", "lanGW", T::tcStr, 1, 15, 0, 1, "Gateway Padrão"}, A};
inline constexpr CampoSat lanDNS1{{"C09", "lanDNS1", T::tcStr, 1, 15, 0, 1, "DNS preferencial"}, A};
inline constexpr CampoSat lanDNS2{{"C10", "lanDNS2", T::tcStr, 1, 15, 0, 1, "DNS alternativo"}, A};
// The choice made here decides whether the proxy rows below have a use: 1 needs an address and
// port, while 0 and 2 do not.
inline constexpr CampoSat proxy{{"C13", "proxy", T::tcInt, 1, 1, 1, 1, "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente"}, A};
inline constexpr CampoSat proxy_ip{{"C14", "proxy_ip", T::tcStr, 1, 15, 0, 1, "Endereço IP do Servidor Proxy"}, A};
// Five digits hold the highest port, 65535, but they also hold 99999: the row limits the length
// and not the range.
inline constexpr CampoSat proxy_porta{{"C15", "proxy_porta", T::tcInt, 1, 5, 0, 1, "Porta TCP do Servidor Proxy"}, A};
inline constexpr CampoSat proxy_user{{"C16", "proxy_user", T::tcStr, 1, 64, 0, 1, "Se o proxy necessitar de usuário para navegação"}, A};
inline constexpr CampoSat proxy_senha{{"C17", "proxy_senha", T::tcStr, 1, 64, 0, 1, "Se o proxy necessitar de senha para navegação"}, A};
// clang-format on
// In the order they are written.
inline constexpr const talvex::dfe::Campo* todos[] = {
    &tipoInter, &SSID,    &seg,     &codigo, &tipoLan,  &usuario,     &senha,      &lanIP,      &lanMask,
    &lanGW,     &lanDNS1, &lanDNS2, &proxy,  &proxy_ip, &proxy_porta, &proxy_user, &proxy_senha};
} // namespace talvex::sat::campos::config
