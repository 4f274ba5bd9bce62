// Sicoob: the CNAB 240 remittance, headers, segments P, Q, R and S of every title, trailers.
#include "bankslip/banks/ruve_banco_sicoob.h"

#include "bankslip/banks/ruve_banco_sicoob_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>

namespace talvex::bankslip::sicoob {

using K = CnabKind;

const CnabRecordLayout& headerArquivo240() {
    static const CnabRecordLayout layout("Sicoob header de arquivo", cnab240::headerArquivo(),
                                         {
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"zero", 53, 1, K::Constant, 0, "0"},
                                             {"agencia", 54, 4, K::Digits},
                                             {"nomeBanco", 103, 30, K::Constant, 0, "SICOOB"},
                                             {"versao", 164, 3, K::Numeric},
                                             {"densidade", 167, 5, K::Zeros},
                                             {"brancos3", 172, 69, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("Sicoob header de lote", cnab240::headerLote(),
                                         {
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"brancos3", 34, 20, K::Blanks},
                                             {"zero", 54, 1, K::Constant, 0, "0"},
                                             {"agencia", 55, 4, K::Digits},
                                             {"agenciaDigito", 59, 1, K::Numeric},
                                             {"contaDigito", 72, 1, K::Numeric},
                                             {"brancos4", 73, 1, K::Blanks},
                                             {"mensagens", 104, 80, K::Blanks},
                                             {"dataCredito", 200, 8, K::Zeros},
                                             {"brancos5", 208, 33, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoP240() {
    static const CnabRecordLayout layout(
        "Sicoob segmento P", cnab240::segmentoP(),
        {
            {"brancoSegmento", 15, 1, K::Blanks}, {"zero1", 18, 1, K::Constant, 0, "0"},
            {"agencia", 19, 4, K::Digits},        {"agenciaDigito", 23, 1, K::Numeric},
            {"contaDigito", 36, 1, K::Numeric},   {"brancos1", 37, 1, K::Blanks},
            {"nossoNumero", 38, 10, K::Numeric},  {"parcela", 48, 2, K::Count},
            {"modalidade", 50, 2, K::Numeric},    {"tipoFormulario", 52, 1, K::Constant, 0, "4"},
            {"brancos2", 53, 5, K::Blanks},       {"zero2", 59, 1, K::Constant, 0, "0"},
            {"brancos3", 60, 1, K::Blanks},       {"distribuicao", 62, 1, K::Numeric},
            {"brancos4", 106, 1, K::Blanks},      {"mora", 127, 15, K::Amount},
            {"desconto", 151, 15, K::Amount},     {"usoEmpresa", 196, 25, K::Alpha},
            {"diasProtesto", 222, 2, K::Numeric}, {"codigoBaixa", 224, 1, K::Constant, 0, "0"},
            {"brancos5", 225, 3, K::Blanks},      {"contrato", 230, 10, K::Digits},
        });
    return layout;
}

const CnabRecordLayout& segmentoQ240() {
    static const CnabRecordLayout layout("Sicoob segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"brancoSegmento", 15, 1, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"cep", 129, 8, K::Numeric},
                                             {"tipoInscricaoAvalista", 154, 1, K::Alpha},
                                             {"nomeAvalista", 170, 30, K::Name},
                                             {"brancos1", 200, 10, K::Blanks},
                                             {"brancos2", 213, 28, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoR240() {
    static const CnabRecordLayout layout("Sicoob segmento R", cnab240::segmentoR(),
                                         {
                                             {"brancoSegmento", 15, 1, K::Blanks},
                                             {"tipoDesconto3", 42, 1, K::Constant, 0, "0"},
                                             {"dataDesconto3", 43, 8, K::Zeros},
                                             {"valorDesconto3", 51, 15, K::Zeros},
                                             {"codigoMulta", 66, 1, K::Numeric},
                                             {"brancos1", 90, 110, K::Blanks},
                                             {"dataLimite", 200, 8, K::Date8},
                                             {"zero", 231, 1, K::Constant, 0, "0"},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoS240() {
    static const CnabRecordLayout layout("Sicoob segmento S", cnab240::segmentoS(), {});
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("Sicoob trailer de lote", cnab240::trailerLote(), {});
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    static const CnabRecordLayout layout("Sicoob trailer de arquivo", cnab240::trailerArquivo(),
                                         {
                                             {"zeros", 30, 6, K::Zeros},
                                         });
    return layout;
}

} // namespace talvex::bankslip::sicoob

namespace talvex::bankslip {
namespace {

QString sicoobDigitOrZero(const QString& text) {
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoSicoob::CompletarHeaders240(Registro240& AArquivo, Registro240&) {
    const int versao =
        LayoutVersaoArquivo() == 810 || LayoutVersaoArquivo() == -81 ? 81 : LayoutVersaoArquivo();
    AArquivo.set("digitoAgenciaConta", sicoobDigitOrZero(boleto()->Cedente()->DigitoVerificadorAgenciaConta))
        .set("versao", QString::number(versao));
}

void TRUVeBancoSicoob::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                             Registro240* r) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();

    const QString armazenado = RUVeTitulo->NossoNumero();
    const QString nossoNumero = onlyDigits(armazenado).count(QLatin1Char('0')) != armazenado.size()
                                    ? MontarCampoNossoNumero(RUVeTitulo).remove(QLatin1Char('-'))
                                    : armazenado;

    const QString emissao = CodigoEmissao240({"2", "1", "3", "4", ""});
    // The payer type follows the tax id in the record only; the title keeps what it said.
    const TRUVePessoa pessoaSacado =
        onlyDigits(sacado.CNPJCPF).size() < 12 ? TRUVePessoa::pFisica : TRUVePessoa::pJuridica;

    using N = TRUVeCodigoNegativacao;
    QString codigoProtesto =
        codigoDoValor({{N::cnProtestarCorrido, "1"}, {N::cnProtestarUteis, "2"}, {N::cnNegativar, "8"}},
                      RUVeTitulo->CodigoNegativacao,
                      RUVeTitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? "2" : "1");
    int dias = RUVeTitulo->CodigoNegativacao == N::cnNegativar ? RUVeTitulo->DiasDeNegativacao()
                                                               : RUVeTitulo->DiasDeProtesto();
    if (dias <= 0) {
        codigoProtesto = QStringLiteral("3");
        dias = 0;
    }

    // Mora code derived for the record; the title's own code is left as the program set it.
    QString codigoMora = RUVeTitulo->CodigoMora();
    const bool comMora = RUVeTitulo->ValorMoraJuros > 0;
    if (codigoMora.isEmpty()) {
        codigoMora = QStringLiteral("0");
        if (comMora && RUVeTitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia)
            codigoMora = QStringLiteral("1");
        else if (comMora && RUVeTitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal)
            codigoMora = QStringLiteral("2");
    }
    if (!comMora)
        codigoMora = QStringLiteral("0");
    codigoMora = codigoMora.left(1);

    const QString carteira =
        RUVeTitulo->Carteira() == QLatin1String("9") ? QStringLiteral("1") : RUVeTitulo->Carteira();
    const QString modalidade =
        cedente->Modalidade.trimmed().isEmpty() ? QStringLiteral("02") : cedente->Modalidade;

    const auto zeroIfNull = [](const QDate& d) { return d.isValid() ? d : QDate(); };
    p.set("nossoNumero", nossoNumero)
        .setCount("parcela", RUVeTitulo->Parcela() == 0 ? 1 : RUVeTitulo->Parcela())
        .set("modalidade", modalidade)
        .set("carteira", carteira)
        .set("emissao", emissao)
        .set("codigoMora", codigoMora)
        .setAmount("mora", codigoMora == QLatin1String("0") ? 0.0L : (long double)RUVeTitulo->ValorMoraJuros)
        .set("codigoDesconto", TipoDescontoToString(RUVeTitulo->TipoDesconto))
        .set("codigoProtesto", codigoProtesto)
        .set("diasProtesto", fitLeft(QString::number(dias), 2))
        .set("contrato", cedente->Operacao);

    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    q.set("tipoInscricao", codigoPessoa({"1", "2", "9", " "}, pessoaSacado))
        .set("tipoInscricaoAvalista", avalista.CNPJCPF.isEmpty()
                                          ? QStringLiteral("0")
                                          : codigoPessoa({"1", "2", "9", " "}, avalista.Pessoa));

    const bool desconto2 = RUVeTitulo->ValorDesconto2 > Currency(0) && RUVeTitulo->DataDesconto2.isValid();
    const bool multa = RUVeTitulo->PercentualMulta > 0;
    r->set("codigoDesconto2", TipoDescontoToString(RUVeTitulo->TipoDesconto2))
        .setDate("dataDesconto2", desconto2 ? RUVeTitulo->DataDesconto2 : QDate())
        .setAmount("desconto2",
                   RUVeTitulo->ValorDesconto2 > Currency(0) ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .set("codigoMulta", multa ? (RUVeTitulo->MultaValorFixo ? "1" : "2") : "0")
        .setDate("dataMulta", multa ? zeroIfNull(RUVeTitulo->DataMulta) : QDate())
        .setDate("dataLimite", zeroIfNull(RUVeTitulo->DataLimitePagto));
}

void TRUVeBancoSicoob::SegmentosSeguintes240(TRUVeTitulo* RUVeTitulo, const QString& AMovimento,
                                             int ASequencial, std::vector<Registro240>& ASegmentos) {
    // The title's messages as one text over the segment's five lines.
    const QString mensagem =
        RUVeTitulo->Mensagem.join(QString()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    ASegmentos.push_back(SegmentoS240(sicoob::segmentoS240(), AMovimento, ASequencial, mensagem));
}
