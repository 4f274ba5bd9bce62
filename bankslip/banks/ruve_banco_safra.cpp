// Banco Safra: identity, nosso número, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_safra.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_safra_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Registers the class for bank 422 and writes what is particular to it: the printed number and
// assignor code, the barcode, and the bank's fields in the CNAB 400 header and detail. The
// constructor gives the shared frame its tables for both CNAB 400 and CNAB 240, while the
// overrides that complete the CNAB 240 records are in ruve_banco_safra_240.cpp. The record layouts
// and the return tables come from functions in the safra namespace, and the object keeps only
// their addresses.
TALVEX_BANCO(cobBancoSafra, TRUVeBancoSafra, 422);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoSafra, 0, "02 03 04 05 06 07 09 10 11 12 13 14 15 16 17 18 19 20 21 23 40 41 42 43 44 45 51 52 53 54 60 77 99");
// clang-format on

namespace talvex::bankslip {
namespace {

// A discount kind without a row is written as "0". The CNAB 240 segment P knows only the first two
// of these kinds, so this mapping can't be shared with it.
QString safraTipoDesconto400(TRUVeTipoDesconto tipo) {
    using D = TRUVeTipoDesconto;
    return codigoDoValor({{D::tdValorFixoAteDataInformada, "1"},
                          {D::tdPercentualAteDataInformada, "2"},
                          {D::tdValorAntecipacaoDiaCorrido, "3"},
                          {D::tdPercentualSobreValorNominalDiaCorrido, "5"}},
                         tipo, "0");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

TRUVeBancoSafra::TRUVeBancoSafra(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaEspecies especies240{.comuns = especies::safra240(),
                                            .apara = true,
                                            .foraComoChave = true,
                                            .recusa = "Espécie de documento informada incorretamente!"};
    fpEspecies240 = &especies240;
    // The same number can mean different things in the two formats: 10 grants a discount here but
    // stands for "do not protest" in the CNAB 400 table below, where this table uses 98.
    static const TabelaOcorrenciasRemessa movimentos240 = {
        .linhas = {{O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaConcederDesconto, 10},
                   {O::toRemessaCancelarDesconto, 11},
                   {O::toRemessaCancelarInstrucaoProtesto, 18},
                   {O::toRemessaAlterarOutrosDados, 31},
                   {O::toRemessaNaoProtestar, 98}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos240 = &movimentos240;
    static const TabelaEspecies especies{
        .comuns = especies::safra400(), .apara = true, .foraComoChave = true};
    fpEspecies400 = &especies;
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaAlterarExclusivoCliente, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaNaoCobrarJurosMora, 11},
                   {O::toRemessaCobrarJurosMora, 16},
                   {O::toRemessaAlterarValorTitulo, 31}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    // Both members point to one table, so a row changed in it affects every lookup made through
    // either.
    fpOcorrenciasRemessa = fpMovimentos400 = &remessas;
    fpRetornoDetalhe400 = &safra::retornoDetalhe400();
    Identificar({.numero = 422, .digito = 7, .nome = "Banco Safra"});
    // The barcode and the printed assignor code repeat these widths as literals, so they have to
    // change together.
    Identificar({.tamanhoNossoNumero = 9, .tamanhoAgencia = 5, .tamanhoConta = 8});
    Identificar({.tamanhoCarteira = 1, .versaoArquivo = 87, .versaoLote = 45});
    fpOcorrenciasRetorno = &safra::tabelaOcorrencias();
    fpMotivosRejeicao = &safra::tabelaMotivos();
    static const Tabelas400 tabelas400{&safra::header400(), &safra::detalhe400(), &safra::trailer400()};
    fpTabelas400 = &tabelas400;
    fpRetornoSegmentoT240 = &cnab240::segmentoT();
    // Both headers, segments P, Q and R, both trailers.
    static const Tabelas240 tabelas240{&safra::headerArquivo240(), &safra::headerLote240(),
                                       &safra::segmentoP240(),     &safra::segmentoQ240(),
                                       &safra::segmentoR240(),     &safra::trailerLote240(),
                                       &safra::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
}

// Only the number enters the digit; the wallet and the agency don't, unlike at Rendimento.
QString TRUVeBancoSafra::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return DigitoModulo11ZeroUm(RUVeTitulo->NossoNumero());
}

// Gives the last nine digits, filled up on the left: "12345" prints as "000012345". The check
// digit is not added.
QString TRUVeBancoSafra::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return fitLeft(RUVeTitulo->NossoNumero().right(9), 9);
}

// Agency "123", account "45678" and digit "9" print as "00123 / 000456789", with the digit joined
// straight to the account.
QString TRUVeBancoSafra::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return fitLeft(cedente->Agencia().right(5), 5) + QStringLiteral(" / ") + fitLeft(cedente->Conta(), 8) +
           fitLeft(cedente->ContaDigito, 1);
}

// The free field is "7", five places of agency, eight of account, one account digit, nine of
// number and a closing "2", 25 in all. Agency 123, account 45678-9 and number 12345 give "7"
// "00123" "00045678" "9" "000012345" "2".
QString TRUVeBancoSafra::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const qint64 cents = CentavosCodigoBarras(RUVeTitulo);
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString livre = QStringLiteral("7") + fitLeft(cedente->Agencia().right(5), 5) +
                          fitLeft(cedente->Conta().trimmed(), 8) + fitLeft(cedente->ContaDigito, 1) +
                          fitLeft(RUVeTitulo->NossoNumero().right(9), 9) + QStringLiteral("2");
    // Agency and number were cut to their widths above, so only the account or its digit can make
    // the field too long, and the message names just those. A nine-digit account gives 26 places
    // and is refused before a barcode is built.
    if (livre.size() != 25)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1-%2\" não cabe no código de barras do Banco Safra "
                                         "(8 dígitos e 1 dígito verificador)")
                              .arg(cedente->Conta(), cedente->ContaDigito));
    return CodigoBarrasComCampoLivre(RUVeTitulo, cents, livre);
}

void TRUVeBancoSafra::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    w.set("agencia", cedente->Agencia().right(5))
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito);
}

void TRUVeBancoSafra::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString movimento = DefineMovimento400(t);
    // A third instruction of 1 or more takes over the second place as well: with Instrucao3 "5",
    // the record gets "10" as instrucao2 and "5" as instrucao3, and the title's own second
    // instruction is not written.
    const qint64 terceira = integerOrZero(t->Instrucao3);
    const QString segunda = terceira >= 1 ? QStringLiteral("10") : t->Instrucao2.trimmed();

    // The fine goes where the rebate would, for an entry with the fine instruction "16".
    QString multaOuAbatimento;
    const bool instrucaoMulta =
        t->Instrucao1.left(2) == QLatin1String("16") || t->Instrucao2.left(2) == QLatin1String("16");
    // One field of the record serves two purposes. For an entry with a fine it holds six places of
    // date, four of percentage times 100 and three zeros: 2 percent from 15 March 2025 is "150325"
    // "0200" "000". In every other case it holds the rebate in cents, so 10.50 is "1050".
    if (movimento == QLatin1String("01") && t->PercentualMulta > 0 && instrucaoMulta) {
        multaOuAbatimento = (t->DataMulta.isValid() ? t->DataMulta.toString(QStringLiteral("ddMMyy"))
                                                    : QStringLiteral("000000")) +
                            fitLeft(QString::number(qint64(std::nearbyint(t->PercentualMulta * 100.0L))), 4) +
                            QStringLiteral("000");
    } else {
        multaOuAbatimento = QString::number(currencyToCents(t->ValorAbatimento));
    }
    // Stays at "000" unless the write-off date is later than the due date; 30 days after it gives
    // "030".
    QString diasBaixa = QStringLiteral("000");
    if (t->DataBaixa.isValid() && t->Vencimento().isValid() && t->DataBaixa > t->Vencimento())
        diasBaixa = fitLeft(QString::number(t->Vencimento().daysTo(t->DataBaixa)), 3);

    QString inscricaoSacado = codigoPessoa({"01", "02", "03", "03"}, t->Sacado().Pessoa);

    // The field names must match the layout from safra::detalhe400(). An interest date that is not
    // set goes in as a null string, not as zeros.
    w.set("agencia", cedente->Agencia().right(5))
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", t->NossoNumero().right(9))
        .set("dataMora",
             t->DataMoraJuros.isValid() ? t->DataMoraJuros.toString(QStringLiteral("ddMMyy")) : QString())
        .set("instrucao3", QString::number(terceira))
        .set("movimento", movimento)
        .set("banco", QString::number(boleto()->Banco()->Numero()))
        .set("instrucao1", t->Instrucao1.trimmed())
        .set("instrucao2", segunda)
        .set("multaOuAbatimento", multaOuAbatimento)
        .set("tipoInscricaoSacado", inscricaoSacado)
        .set("endereco", t->Sacado().Logradouro + QLatin1Char(' ') + t->Sacado().Numero)
        .set("avalista", t->Sacado().SacadoAvalista.NomeAvalista)
        .set("diasBaixa", diasBaixa)
        .set("tipoDesconto", safraTipoDesconto400(t->TipoDesconto))
        .set("numeroRemessa", QString::number(NumeroRemessa400));
}
