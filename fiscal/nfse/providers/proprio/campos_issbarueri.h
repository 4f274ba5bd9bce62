/*
 * Holds the tables from which Barueri's messages are built and read, in two layers. The inner
 * layer is fixed-width text: functions that each hand out one shared record layout, the remittance
 * running from Cabecalho through Rps and its companion records to Rodape, the answer from
 * NfseRetorno to its items and other values. The outer layer is XML, with the names of enclosing
 * elements in Grupo and the rows for their values in Mensagem, Retorno and Nota; the remittance
 * travels inside it as Base64. The same facts appear in both layers with different widths, so a
 * value read from one need not fit the other.
 */
#pragma once

// Barueri's remittance text file and its answer file, each record described once as a position table
// (position, size, kind) that the writer and the reader of the file go through. Every position of a record
// is covered; a value that does not fit its count or amount field is refused, text keeps its first
// characters.

#include "fiscal/dfe/campo_layout.h"
#include "platform/base/registro_posicional.h"

namespace talvex::nfse::campos::issbarueri {

using talvex::base::CnabRecordLayout;
using K = talvex::base::CnabKind;

// clang-format off

// Header of the remittance: the issuer and the layout version.
inline const CnabRecordLayout& Cabecalho() {
    // Positions count from 1 and each row starts where the one before it ends: 1 + 1 = 2, 2 + 7 =
    // 9, 9 + 6 = 15, and the last ends at 15 + 11 - 1 = 25, the declared length. Widening a row
    // therefore means moving each later position and the length with it, here and in the other
    // records.
    static const CnabRecordLayout r{"1 (cabeçalho)", 25, {
        {"tipo", 1, 1, K::Constant, 0, "1"},
        {"inscricaoMunicipal", 2, 7, K::Alpha},
        {"versao", 9, 6, K::Alpha},
        {"identificacaoRemessa", 15, 11, K::Numeric},
    }};
    // The layout is a function-local static: built once, on the first call, with an initialisation
    // the language makes thread-safe, and alive until the program ends. Callers may keep the
    // reference, and the other record functions work the same way.
    return r;
}

// One RPS.
inline const CnabRecordLayout& Rps() {
    // The RPS number takes ten positions, 16 to 25, split into a constant "000" and a seven-digit
    // count, so 1234 goes out as 000 and 0001234 and 9,999,999 is the largest number accepted.
    // NfseRetorno gets it back as one ten-character field. The invoice fields from 935 to 970 are
    // blanks, and the description starts at 971 and fills the rest: 971 + 1000 - 1 = 1970. Text
    // beyond its first thousand characters does not reach the city.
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
    // There is no separate "tipo" row: the record type is the first digit of the three-character
    // code. "301" is thus type 3 with tax 01, and a code passed without its leading 3 would turn
    // the line into another record type. The sum of the rows is 3 + 15 = 18.
    static const CnabRecordLayout r{"3 (outros valores)", 18, {
        {"codigo", 1, 3, K::Alpha},
        {"valor", 4, 15, K::Amount, 2},
    }};
    return r;
}

// The tax-reform data of the RPS.
inline const CnabRecordLayout& Reforma() {
    // The country of the service takes four positions here, while paisTomador in Rps and
    // paisDestinatario in Destinatario take three, so the same country text cannot be handed to
    // all of them. Municipality codes take seven in each place. The kinds differ row by row as
    // well (Digits, Numeric, Alpha, AlphaRight), so a row copied from a neighbour needs its kind
    // checked, not just its size.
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
    // Positions 6 to 213 (50 + 8 + 150 = 208 characters) are blanks and 214 to 218 are the
    // constants "000", "0" and "2", so these come from the table and not from the caller. The
    // constants stand before position 219 and stay in place when the party's own data is blank.
    // The party's document is Alpha here but AlphaRight in Rps, although both take 14 positions.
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
    // The totals have the same 15 positions and two decimals as the single amounts in Rps and
    // OutrosValores. The sum has to fit that width too, because an amount that does not is
    // refused, not cut. The line count has seven digits, which limits a remittance to 9,999,999
    // lines.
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
    // Here "tipo" is plain text, not a constant as in most remittance records, so the row itself
    // names no expected value. The row "naoLido" spans positions 76 to 93 to keep the table
    // gapless: 76 + 18 = 94, where the taker's document begins. Sizes are not those of Rps: the
    // taker's name has 100 positions here against 60 there, so a name read back and sent again may
    // lose its end.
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
    // The rate has four positions with two implied decimals: 0500 reads as 5.00 and 9999, or
    // 99.99, is the most it can carry. The quantity is read as text, while the remittance writes
    // its own as a count.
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
    // The widths add up like those of OutrosValores, 1 + 2 + 15 = 18, but the split differs: type
    // and code are separate rows here, and the type is 4 instead of 3. A line "401..." gives the
    // code "01", which matches "301" of the remittance only after the type digit is set aside.
    static const CnabRecordLayout r{"4 (outros valores)", 18, {
        {"tipo", 1, 1, K::Alpha},
        {"codigo", 2, 2, K::Alpha},
        {"valor", 4, 15, K::Amount, 2},
    }};
    return r;
}

// clang-format on

// The XML around the files: the operations' messages, their answers and the NFS-e the city's download page
// and the period query return. The city publishes no package of these: sizes and descriptions are ours.
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The elements that hold others, one declaration so that the names stand together: the requests' roots,
// the answers' lists and messages, and the NFS-e's document (the download page's, its note under
// ListaNfeServPrestado, or a note of the period query, Nfe/InfNFe) with its groups; the declaration comes
// under either of its names, each with its own inner element.
namespace Grupo {
// clang-format off
inline constexpr char
    NFeLoteEnviarArquivo[] = "NFeLoteEnviarArquivo", NFeLoteStatusArquivo[] = "NFeLoteStatusArquivo",
    NFeLoteBaixarArquivo[] = "NFeLoteBaixarArquivo", ConsultaNFeRecebidaPeriodo[] = "ConsultaNFeRecebidaPeriodo",
    NFeRecebidaPeriodo[] = "NFeRecebidaPeriodo", ListaNfeArquivosRPS[] = "ListaNfeArquivosRPS", ListaNfe[] = "ListaNfe",
    CompNfe[] = "CompNfe", ListaMensagemRetorno[] = "ListaMensagemRetorno", MensagemRetorno[] = "MensagemRetorno",
    ConsultarNfeServPrestadoResposta[] = "ConsultarNfeServPrestadoResposta", ListaNfeServPrestado[] = "ListaNfeServPrestado",
    CompNfeServPrestado[] = "CompNfeServPrestado", NfeServPrestado[] = "NfeServPrestado",
    InfNfeServPrestado[] = "InfNfeServPrestado", Nfe[] = "Nfe", InfNFe[] = "InfNFe", PrestadorServico[] = "PrestadorServico",
    IdentificacaoPrestador[] = "IdentificacaoPrestador", CpfCnpj[] = "CpfCnpj", Endereco[] = "Endereco",
    TomadorServico[] = "TomadorServico", IdentificacaoTomador[] = "IdentificacaoTomador", Contato[] = "Contato",
    DeclaracaoServicoPrestado[] = "DeclaracaoServicoPrestado", InfDeclaracaoServicoPrestado[] = "InfDeclaracaoServicoPrestado",
    DeclaracaoPrestacaoServico[] = "DeclaracaoPrestacaoServico", InfDeclaracaoPrestacaoServico[] = "InfDeclaracaoPrestacaoServico",
    Rps[] = "Rps", IdentificacaoRps[] = "IdentificacaoRps", ServicoPrestado[] = "ServicoPrestado", Servico[] = "Servico",
    ValoresServicoPrestado[] = "ValoresServicoPrestado", Fatura[] = "Fatura", ValoresNfe[] = "ValoresNfe",
    CancelamentoNFe[] = "CancelamentoNFe";
// clang-format on
} // namespace Grupo

// The requests' elements, in the order written; the answers' elements of the same name are these rows.
namespace Mensagem {
// clang-format off
inline constexpr Campo InscricaoMunicipal{"#1", "InscricaoMunicipal", T::tcStr, 1, 7, 1, 1, "Inscrição municipal do contribuinte"};
// One element takes either document: 11 characters for a CPF, 14 for a CNPJ. The note instead has
// separate Cpf and Cnpj elements, each of one exact length.
inline constexpr Campo CPFCNPJContrib{"#1", "CPFCNPJContrib", T::tcStr, 11, 14, 1, 1, "CPF/CNPJ do contribuinte"};
inline constexpr Campo NomeArquivoRPS{"#1", "NomeArquivoRPS", T::tcStr, 1, 60, 1, 1, "Nome do arquivo de RPS"};
// Held as text of four or five characters, the lengths of "true" and "false", so a single digit
// such as "1" is too short.
inline constexpr Campo ApenasValidaArq{"#1", "ApenasValidaArq", T::tcStr, 4, 5, 1, 1, "Apenas validar o arquivo"};
// The maximum of 0 lies below the minimum of 1, so it cannot be a length to enforce. Base64 grows
// with its content, four characters for each three bytes: one RPS record of 1970 bytes alone takes
// 2628 characters.
inline constexpr Campo ArquivoRPSBase64{"#1", "ArquivoRPSBase64", T::tcStr, 1, 0, 1, 1, "Arquivo de RPS em Base64"};
inline constexpr Campo ProtocoloRemessa{"#1", "ProtocoloRemessa", T::tcStr, 1, 50, 1, 1, "Protocolo da remessa"};
// A row of its own beside NomeArquivoRPS, with the same limit of 60 characters: one names the file
// sent, the other the file that comes back.
inline constexpr Campo NomeArqRetorno{"#1", "NomeArqRetorno", T::tcStr, 1, 60, 1, 1, "Nome do arquivo de retorno"};
// Optional, like the two dates and CPFCNPJPrestador below, whereas the page number is required. A
// caller that must have one of these filters has to check for it, since the row does not demand
// it.
inline constexpr Campo CPFCNPJTomador{"#1", "CPFCNPJTomador", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do tomador"};
// Exactly ten characters and typed as text, not as a date, so the value must already be in its
// final form when it gets here.
inline constexpr Campo DataInicial{"#1", "DataInicial", T::tcStr, 10, 10, 0, 1, "Data inicial"};
inline constexpr Campo DataFinal{"#1", "DataFinal", T::tcStr, 10, 10, 0, 1, "Data final"};
inline constexpr Campo CPFCNPJPrestador{"#1", "CPFCNPJPrestador", T::tcStr, 11, 14, 0, 1, "CPF/CNPJ do prestador"};
inline constexpr Campo Pagina{"#1", "Pagina", T::tcInt, 1, 6, 1, 1, "Página"};
// clang-format on
} // namespace Mensagem

// What only the answers carry: the batch's status and each message.
namespace Retorno {
// clang-format off
inline constexpr Campo SituacaoArq{"#2", "SituacaoArq", T::tcStr, 1, 2, 0, 1, "Situação do arquivo"};
// The range runs from a bare date of 10 characters to a date and time with an offset,
// yyyy-mm-ddThh:mm:ss-03:00, which is 25.
inline constexpr Campo DataEnvioArq{"#2", "DataEnvioArq", T::tcStr, 10, 25, 0, 1, "Data de envio do arquivo"};
inline constexpr Campo CodigoRemessa{"#2", "CodigoRemessa", T::tcStr, 1, 15, 0, 1, "Código da remessa"};
inline constexpr Campo Codigo{"#2", "Codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
// Shares its name with the namespace Mensagem above. The two stand in different scopes, so outside
// this namespace the field is written Retorno::Mensagem and the request rows Mensagem::X.
inline constexpr Campo Mensagem{"#2", "Mensagem", T::tcStr, 1, 500, 0, 1, "Mensagem"};
inline constexpr Campo Correcao{"#2", "Correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
// clang-format on
} // namespace Retorno

// The NFS-e's fields.
namespace Nota {
// clang-format off
inline constexpr Campo NumeroNfe{"#3", "NumeroNfe", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo SerieNfe{"#3", "SerieNfe", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
// Has the same ceiling of 24 characters as codigoAutenticidade in the answer file.
inline constexpr Campo CodigoVerificacao{"#3", "CodigoVerificacao", T::tcStr, 1, 24, 0, 1, "Código de verificação"};
// Between 10 characters, a date alone, and 23, a date and time with milliseconds
// (yyyy-mm-ddThh:mm:ss.fff). Code that reads it has to cope with a missing time of day.
inline constexpr Campo DataEmissao{"#3", "DataEmissao", T::tcStr, 10, 23, 0, 1, "Data de emissão"};
inline constexpr Campo Competencia{"#3", "Competencia", T::tcStr, 10, 23, 0, 1, "Competência"};
inline constexpr Campo RazaoSocial{"#3", "RazaoSocial", T::tcStr, 1, 150, 0, 1, "Razão social"};
// Up to 15 characters and optional, while the request's row of the same name is required and stops
// at 7. Importing both namespaces at once would make the name ambiguous.
inline constexpr Campo InscricaoMunicipal{"#3", "InscricaoMunicipal", T::tcStr, 1, 15, 0, 1, "Inscrição municipal"};
inline constexpr Campo Cnpj{"#3", "Cnpj", T::tcStr, 14, 14, 0, 1, "CNPJ"};
inline constexpr Campo Cpf{"#3", "Cpf", T::tcStr, 11, 11, 0, 1, "CPF"};
// The constant and its element differ in name: the street is in an element "Endereco", the same
// name as the group Grupo::Endereco. A reader must look for it inside the group already found, or
// it may take the group for the street.
inline constexpr Campo Logradouro{"#3", "Endereco", T::tcStr, 1, 125, 0, 1, "Logradouro"};
inline constexpr Campo NumeroEndereco{"#3", "NumeroEndereco", T::tcStr, 1, 10, 0, 1, "Número do endereço"};
inline constexpr Campo ComplementoEndereco{"#3", "ComplementoEndereco", T::tcStr, 1, 60, 0, 1, "Complemento do endereço"};
inline constexpr Campo Bairro{"#3", "Bairro", T::tcStr, 1, 60, 0, 1, "Bairro"};
inline constexpr Campo Cep{"#3", "Cep", T::tcStr, 8, 8, 0, 1, "CEP"};
inline constexpr Campo Uf{"#3", "Uf", T::tcStr, 2, 2, 0, 1, "UF"};
inline constexpr Campo Cidade{"#3", "Cidade", T::tcStr, 1, 60, 0, 1, "Cidade"};
inline constexpr Campo Email{"#3", "Email", T::tcStr, 1, 80, 0, 1, "E-mail"};
// The number and series of the RPS, not of the note, whose own are NumeroNfe and SerieNfe.
inline constexpr Campo Numero{"#3", "Numero", T::tcStr, 1, 15, 0, 1, "Número do RPS"};
inline constexpr Campo Serie{"#3", "Serie", T::tcStr, 1, 5, 0, 1, "Série do RPS"};
inline constexpr Campo CodigoServico{"#3", "CodigoServico", T::tcStr, 1, 9, 0, 1, "Código do serviço"};
inline constexpr Campo DescricaoServico{"#3", "DescricaoServico", T::tcStr, 1, 2000, 0, 1, "Descrição do serviço"};
inline constexpr Campo Discriminacao{"#3", "Discriminacao", T::tcStr, 1, 2000, 0, 1, "Discriminação"};
inline constexpr Campo ObservacaoLocalTributado{"#3", "ObservacaoLocalTributado", T::tcStr, 1, 2000, 0, 1, "Observação do local tributado"};
inline constexpr Campo IssRetido{"#3", "IssRetido", T::tcInt, 1, 1, 0, 1, "ISS retido"};
inline constexpr Campo RegimeEspecialTributacao{"#3", "RegimeEspecialTributacao", T::tcStr, 1, 2, 0, 1, "Regime especial de tributação"};
inline constexpr Campo ValorIss{"#3", "ValorIss", T::tcDe2, 1, 15, 0, 1, "Valor do ISS"};
// Four decimals here against two in ItemRetorno, so a rate such as 2.0125 keeps its precision only
// in the XML.
inline constexpr Campo Aliquota{"#3", "Aliquota", T::tcDe4, 1, 8, 0, 1, "Alíquota"};
inline constexpr Campo ValorServicos{"#3", "ValorServicos", T::tcDe2, 1, 15, 0, 1, "Valor dos serviços"};
inline constexpr Campo ValorPis{"#3", "ValorPis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo ValorCofins{"#3", "ValorCofins", T::tcDe2, 1, 15, 0, 1, "Valor da COFINS"};
inline constexpr Campo ValorIr{"#3", "ValorIr", T::tcDe2, 1, 15, 0, 1, "Valor do IR"};
inline constexpr Campo ValorCsll{"#3", "ValorCsll", T::tcDe2, 1, 15, 0, 1, "Valor da CSLL"};
inline constexpr Campo ValTotTributos{"#3", "ValTotTributos", T::tcDe2, 1, 15, 0, 1, "Valor total dos tributos"};
inline constexpr Campo FormaPagamentoFatura{"#3", "FormaPagamentoFatura", T::tcInt, 1, 2, 0, 1, "Forma de pagamento da fatura"};
// The invoice data can be read from the note but is not sent: Rps writes blanks in its invoice
// positions.
inline constexpr Campo NumeroFatura{"#3", "NumeroFatura", T::tcStr, 1, 15, 0, 1, "Número da fatura"};
inline constexpr Campo ValorFatura{"#3", "ValorFatura", T::tcDe2, 1, 15, 0, 1, "Valor da fatura"};
inline constexpr Campo BaseCalculo{"#3", "BaseCalculo", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo ValorLiquidoNfe{"#3", "ValorLiquidoNfe", T::tcDe2, 1, 15, 0, 1, "Valor líquido da NFS-e"};
inline constexpr Campo DataCancelamento{"#3", "DataCancelamento", T::tcStr, 10, 23, 0, 1, "Data do cancelamento"};
// Up to 255 characters are described here, but motivoCancelamento in Rps has 180 positions. A
// reason of 200 characters copied into a remittance would lose its last 20.
inline constexpr Campo MotivoCancelamento{"#3", "MotivoCancelamento", T::tcStr, 1, 255, 0, 1, "Motivo do cancelamento"};
// clang-format on
} // namespace Nota

} // namespace talvex::nfse::campos::issbarueri
