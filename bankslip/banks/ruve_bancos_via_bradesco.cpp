// Athena, QI SCD and UY3 on Bradesco's layout, and the correspondents under its number.
#include "bankslip/banks/ruve_bancos_via_bradesco.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_via_bradesco_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"

#include <QRegularExpression>

// Athena is listed without a number of its own, as it works under Bradesco's 237.
TALVEX_BANCO(cobBancoAthenaBradesco, TRUVeBancoAthenaBradesco);
// The number 329 is written here and again in the constructor's Identificar call, as 457 is for
// UY3; the two places have to agree.
TALVEX_BANCO(cobBancoQITechSCD, TRUVeBancoQITechSCD, 329);
TALVEX_BANCO(cobBancoUY3, TRUVeBancoUY3, 457);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoAthenaBradesco, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
// The CNAB 240 list is not an extension of the 400 one: it adds codes such as 04, 05, 07 and 08
// but lacks others, among them 10, 16, 18 and 55. A code has to be entered under the layout it
// belongs to.
TALVEX_BANCO_OCORRENCIAS(cobBancoAthenaBradesco, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
// QI SCD and UY3 repeat Athena's two lists code for code, so a change meant for the three banks
// has to be made in each.
TALVEX_BANCO_OCORRENCIAS(cobBancoQITechSCD, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobBancoQITechSCD, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
TALVEX_BANCO_OCORRENCIAS(cobBancoUY3, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobBancoUY3, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
// clang-format on

using namespace talvex::bankslip;

TRUVeBancoAthenaBradesco::TRUVeBancoAthenaBradesco(TRUVeBanco* AOwner) : TRUVeBancoBradesco(AOwner) {
    // Athena's header always carries the day the file is written.
    static const Tabelas400 tabelas400{&athena::header400(), nullptr, nullptr};
    // The table is static because only its address is kept: a local one would leave the pointer
    // dangling once the constructor returned. Every Athena object shares it.
    fpTabelas400 = &tabelas400;
}

// The detail record is replaced through this override, while the header is replaced through the
// table set in the constructor.
const CnabRecordLayout& TRUVeBancoAthenaBradesco::registroTransacao400() const {
    return athena::detalhe400();
}

TRUVeBancoQITechSCD::TRUVeBancoQITechSCD(TRUVeBanco* AOwner) : TRUVeBancoBradesco(AOwner) {
    Identificar({.numero = 329, .nome = "QI SCD"});
    fpLocalPagamento = QStringLiteral("Pagável preferencialmente na QI SCD");
}

QString TRUVeBancoQITechSCD::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                          const QString& CodMotivo) {
    // The base class supplies the description, and the bank's name is then changed in this local
    // copy, so new or corrected texts of Bradesco's arrive here by themselves.
    QString texto = TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
    static const QRegularExpression expresso(QStringLiteral("Bradesco Expresso"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bradesco(QStringLiteral("Bradesco"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The longer name must go first. With the order reversed, "Bradesco Expresso" would become "QI
    // Tech Expresso" and the longer pattern would no longer find it. Both patterns ignore case and
    // are compiled once.
    texto.replace(expresso, QStringLiteral("QI Tech"));
    texto.replace(bradesco, QStringLiteral("QI Tech"));
    return texto;
}

// Only number and name are set: unlike QI SCD, this class keeps the inherited payment place and
// motive texts.
TRUVeBancoUY3::TRUVeBancoUY3(TRUVeBanco* AOwner) : TRUVeBancoBradesco(AOwner) {
    Identificar({.numero = 457, .nome = "UY3"});
}

TRUVeBancoCorrespondenteBradesco::TRUVeBancoCorrespondenteBradesco(TRUVeBanco* AOwner)
    : TRUVeBancoClass(AOwner) {
    // Only the address is stored, which holds because bradesco400() returns a static table.
    fpMovimentos400 = &movimentos::bradesco400();
    // This class derives from TRUVeBancoClass and not from TRUVeBancoBradesco, so it takes over
    // none of Bradesco's records; the CNAB 240 remittance gets a refusal text instead.
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco.");
    Identificar({.numero = 237, .digito = 2, .nome = "Bradesco"});
    Identificar({.tamanhoNossoNumero = 6, .tamanhoConta = 7, .tamanhoCarteira = 2});
}
