#pragma once

// Barueri's remittance text file and its answer file, each record described once as a position table
// (position, size, kind) that the writer and the reader of the file go through. Every position of a record
// is covered; a value that does not fit its count or amount field is refused, text keeps its first
// characters.

#include "platform/base/registro_posicional.h"

namespace talvex::nfse::campos::issbarueri {

using talvex::base::CnabRecordLayout;
using K = talvex::base::CnabKind;

// clang-format off

// Header of the remittance: the issuer and the layout version.
inline const CnabRecordLayout& Cabecalho() {
    static const CnabRecordLayout r{"1 (cabeçalho)", 25, {
        {"tipo", 1, 1, K::Constant, 0, "1"},
        {"inscricaoMunicipal", 2, 7, K::Alpha},
        {"versao", 9, 6, K::Alpha},
        {"identificacaoRemessa", 15, 11, K::Numeric},
    }};
    return r;
}

// One RPS.
inline const CnabRecordLayout& Rps() {
    static const CnabRecordLayout r{"2 (RPS)", 1970, {
        {"tipo", 1, 1, K::Constant, 0, "2"},
        {"tipoRps", 2, 5, K::Constant, 0, "RPS  "},
        {"serieRps", 7, 4, K::Alpha},
        {"serieNfse", 11, 5, K::Blanks},
        {"prefixoNumeroRps", 16, 3, K::Constant, 0, "000"},
        {"numeroRps", 19, 7, K::Count},
        {"dataEmissao", 26, 8, K::DateYmd8},
        // The time of day is not sent.
        {"horaEmissao", 34, 6, K::Constant, 0, "000000"},
        {"situacao", 40, 1, K::Alpha},
        {"codigoCancelamento", 41, 2, K::Alpha},
        {"numeroNfse", 43, 7, K::Alpha},
        {"seriePrestacao", 50, 5, K::Alpha},
        // Blank for an RPS that is not cancelled: written as text.
        {"dataEmissaoNfse", 55, 8, K::Alpha},
        {"motivoCancelamento", 63, 180, K::Alpha},
        {"codigoServico", 243, 9, K::Alpha},
        {"localPrestacao", 252, 1, K::Alpha},
        {"viasPublicas", 253, 1, K::Alpha},
        {"enderecoServico", 254, 75, K::Alpha},
        {"numeroServico", 329, 9, K::Alpha},
        {"complementoServico", 338, 30, K::Alpha},
        {"bairroServico", 368, 40, K::Alpha},
        {"cidadeServico", 408, 40, K::Alpha},
        {"ufServico", 448, 2, K::Alpha},
        {"cepServico", 450, 8, K::Alpha},
        {"quantidade", 458, 6, K::Count},
        {"valorServicos", 464, 15, K::Amount, 2},
        {"reservado", 479, 5, K::Blanks},
        {"valorRetencoes", 484, 15, K::Amount, 2},
        {"tomadorEstrangeiro", 499, 1, K::Alpha},
        {"paisTomador", 500, 3, K::Alpha},
        {"servicoExportado", 503, 1, K::Constant, 0, "2"},
        {"indicadorCpfCnpj", 504, 1, K::Alpha},
        {"cpfCnpjTomador", 505, 14, K::AlphaRight},
        {"razaoSocialTomador", 519, 60, K::Alpha},
        {"enderecoTomador", 579, 75, K::Alpha},
        {"numeroTomador", 654, 9, K::Alpha},
        {"complementoTomador", 663, 30, K::Alpha},
        {"bairroTomador", 693, 40, K::Alpha},
        {"cidadeTomador", 733, 40, K::Alpha},
        {"ufTomador", 773, 2, K::Alpha},
        {"cepTomador", 775, 8, K::Alpha},
        {"emailTomador", 783, 152, K::Alpha},
        {"numeroFatura", 935, 6, K::Blanks},
        {"valorFatura", 941, 15, K::Blanks},
        {"formaPagamento", 956, 15, K::Blanks},
        {"discriminacao", 971, 1000, K::Alpha},
    }};
    return r;
}

// One retained value: "301" IRRF, "302" PIS/PASEP, "303" COFINS, "304" CSLL.
inline const CnabRecordLayout& OutrosValores() {
    static const CnabRecordLayout r{"3 (outros valores)", 18, {
        {"codigo", 1, 3, K::Alpha},
        {"valor", 4, 15, K::Amount, 2},
    }};
    return r;
}

// The tax-reform data of the RPS.
inline const CnabRecordLayout& Reforma() {
    static const CnabRecordLayout r{"4 (reforma tributária)", 532, {
        {"tipo", 1, 1, K::Constant, 0, "4"},
        {"optanteSN", 2, 1, K::Alpha},
        {"regimeApuracaoSN", 3, 1, K::Alpha},
        {"paisPrestacao", 4, 4, K::Alpha},
        {"municipioPrestacao", 8, 7, K::Alpha},
        {"municipioTomador", 15, 7, K::Alpha},
        {"nifTomador", 22, 40, K::Alpha},
        {"codigoNBS", 62, 9, K::Digits},
        {"cepTomadorExterior", 71, 11, K::AlphaRight},
        {"regiaoTomadorExterior", 82, 60, K::AlphaRight},
        {"vinculoPartes", 142, 1, K::Alpha},
        {"reservado", 143, 30, K::Blanks},
        {"cepServicoExterior", 173, 11, K::AlphaRight},
        {"regiaoServicoExterior", 184, 60, K::AlphaRight},
        {"nomeEvento", 244, 255, K::AlphaRight},
        {"inicioEvento", 499, 8, K::Alpha},
        {"fimEvento", 507, 8, K::Alpha},
        {"justificativaSubstituicao", 515, 1, K::Blanks},
        {"indicadorOperacao", 516, 6, K::Numeric},
        {"classificacaoTributaria", 522, 6, K::Numeric},
        {"cstIbsCbs", 528, 3, K::Alpha},
        {"usoConsumoPessoal", 531, 1, K::Alpha},
        {"indicadorDestinatario", 532, 1, K::Alpha},
    }};
    return r;
}

// The destination party of the RPS; from position 219 on blank when it is the taker.
inline const CnabRecordLayout& Destinatario() {
    static const CnabRecordLayout r{"5 (destinatário)", 697, {
        {"tipo", 1, 1, K::Constant, 0, "5"},
        {"creditoPresumido", 2, 2, K::AlphaRight},
        {"tipoEnteGovernamental", 4, 1, K::Alpha},
        {"tipoOperacaoGovernamental", 5, 1, K::Alpha},
        {"chaveNfseReferenciada", 6, 50, K::Blanks},
        {"ncmBemLocado", 56, 8, K::Blanks},
        {"descricaoBemLocado", 64, 150, K::Blanks},
        {"quantidadeBemLocado", 214, 3, K::Constant, 0, "000"},
        {"doacao", 217, 1, K::Constant, 0, "0"},
        {"destinatarioExterior", 218, 1, K::Constant, 0, "2"},
        {"cpfCnpjDestinatario", 219, 14, K::Alpha},
        {"nomeDestinatario", 233, 60, K::AlphaRight},
        {"logradouroDestinatario", 293, 75, K::AlphaRight},
        {"numeroDestinatario", 368, 9, K::AlphaRight},
        {"complementoDestinatario", 377, 30, K::AlphaRight},
        {"bairroDestinatario", 407, 40, K::AlphaRight},
        {"cidadeDestinatario", 447, 40, K::AlphaRight},
        {"municipioDestinatario", 487, 7, K::Alpha},
        {"ufDestinatario", 494, 2, K::Alpha},
        {"paisDestinatario", 496, 3, K::Alpha},
        {"cepDestinatario", 499, 8, K::Alpha},
        {"emailDestinatario", 507, 80, K::AlphaRight},
        {"nifDestinatario", 587, 40, K::AlphaRight},
        {"cepExteriorDestinatario", 627, 11, K::AlphaRight},
        {"regiaoExteriorDestinatario", 638, 60, K::AlphaRight},
    }};
    return r;
}

// Trailer of the remittance: its line count and totals.
inline const CnabRecordLayout& Rodape() {
    static const CnabRecordLayout r{"9 (rodapé)", 38, {
        {"tipo", 1, 1, K::Constant, 0, "9"},
        {"linhas", 2, 7, K::Count},
        {"totalServicos", 9, 15, K::Amount, 2},
        {"totalOutrosValores", 24, 15, K::Amount, 2},
    }};
    return r;
}

// The answer file: an issued NFS-e (record 2, up to its identification), ...
inline const CnabRecordLayout& NfseRetorno() {
    static const CnabRecordLayout r{"2 (NFS-e)", 1678, {
        {"tipo", 1, 1, K::Alpha},
        {"serieNfse", 2, 5, K::Alpha},
        {"numeroNfse", 7, 6, K::Alpha},
        {"dataEmissao", 13, 8, K::DateYmd8},
        {"horaEmissao", 21, 6, K::Alpha},
        {"codigoAutenticidade", 27, 24, K::Alpha},
        {"serieRps", 51, 4, K::Alpha},
        {"numeroRps", 55, 10, K::Alpha},
        {"tipoTributacao", 65, 1, K::Alpha},
        {"issRetido", 66, 1, K::Alpha},
        {"situacao", 67, 1, K::Alpha},
        {"dataCancelamento", 68, 8, K::DateYmd8},
        {"naoLido", 76, 18, K::Alpha},
        {"cpfCnpjTomador", 94, 14, K::Alpha},
        {"razaoSocialTomador", 108, 100, K::Alpha},
        {"enderecoTomador", 208, 100, K::Alpha},
        {"numeroTomador", 308, 9, K::Alpha},
        {"complementoTomador", 317, 20, K::Alpha},
        {"bairroTomador", 337, 40, K::Alpha},
        {"cidadeTomador", 377, 40, K::Alpha},
        {"ufTomador", 417, 2, K::Alpha},
        {"cepTomador", 419, 8, K::Alpha},
        {"paisTomador", 427, 50, K::Alpha},
        {"emailTomador", 477, 152, K::Alpha},
        {"discriminacao", 629, 1000, K::Alpha},
        {"idNota", 1629, 50, K::Alpha},
    }};
    return r;
}

// ... one service item of it (record 3) ...
inline const CnabRecordLayout& ItemRetorno() {
    static const CnabRecordLayout r{"3 (item de serviço)", 95, {
        {"tipo", 1, 1, K::Alpha},
        {"quantidade", 2, 6, K::Alpha},
        {"descricao", 8, 60, K::Alpha},
        {"codigoServico", 68, 9, K::Alpha},
        {"valorUnitario", 77, 15, K::Amount, 2},
        {"aliquota", 92, 4, K::Amount, 2},
    }};
    return r;
}

// ... and one of its other values (record 4: "01" to "04" the federal taxes, "VN" a value outside the base).
inline const CnabRecordLayout& OutroValorRetorno() {
    static const CnabRecordLayout r{"4 (outros valores)", 18, {
        {"tipo", 1, 1, K::Alpha},
        {"codigo", 2, 2, K::Alpha},
        {"valor", 4, 15, K::Amount, 2},
    }};
    return r;
}

// clang-format on

} // namespace talvex::nfse::campos::issbarueri
