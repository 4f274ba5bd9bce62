// Banco Santander: identity, nosso número, barcode, printed fields, code conversions and the CNAB 400
// remittance.
#include "bankslip/banks/ruve_banco_santander.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_santander_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Plugs Santander into the generic bank class: the constructor fills the inherited tables and
// sizes, and the overridden methods supply what differs for this bank. The check digit of the
// nosso número depends on the layout, over its last seven digits for CNAB 400 and over the whole
// number otherwise. That layout normally comes from LayoutDaConta, but DigitoNossoNumero fixes it
// for one calculation through two members. A CNAB 400 remittance gets its header and detail fields
// completed here, and then optional Pix and message records numbered after them. Wallet codes pass
// through CarteiraSantander before they are printed or written.
TALVEX_BANCO(cobSantander, TRUVeBancoSantander, 8, 33, 353);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobSantander, 400, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 26 27 28 29 30 32 38 51 52 53 61 62 63");
// Compared with the CNAB 400 list, this one adds 35, 36, 37, 91 and 92 and leaves out 62 and 63,
// so the two cannot be merged.
TALVEX_BANCO_OCORRENCIAS(cobSantander, 240, "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 26 27 28 29 30 32 35 36 37 38 51 52 53 61 91 92");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// The codes the CNAB 400 layout lacks are written as registrations.
// clang-format off
const OcorrenciaRemessaLayouts kMovimentos[] = {
    {O::toRemessaBaixar, "02", "02"},
    {O::toRemessaConcederAbatimento, "04", "04"},
    {O::toRemessaCancelarAbatimento, "05", "05"},
    {O::toRemessaConcederDesconto, "10", "01"},
    {O::toRemessaCancelarDesconto, "11", "01"},
    {O::toRemessaAlterarVencimento, "06", "06"},
    {O::toRemessaProtestar, "09", "09"},
    {O::toRemessaCancelarInstrucaoProtesto, "18", "18"},
    {O::toRemessaAlterarNumeroControle, "08", "08"},
    {O::toRemessaAlterarControleParticipante, "07", "07"},
    {O::toRemessaNaoProtestar, "98", "98"},
    {O::toRemessaAlterarOutrosDados, "31", "01"},
    {O::toRemessaAlterarValorMinimo, "48", "48"},
    {O::toRemessaAlterarValorMaximo, "49", "49"},
    {O::toRemessaAlteracaoValorNominal, "47", "47"},
};
// clang-format on

bool antesDe2000(const QDate& d) {
    // An invalid date counts as before 2000, so callers need one test for both cases and write an
    // empty date for either. 1999-12-31 gives true and 2000-01-01 gives false.
    return !d.isValid() || d < QDate(2000, 1, 1);
}

// A message line as the bank's printers take it: no accents, nothing outside printable ASCII.
QString mensagemAscii(const QString& linha) {
    // Accents go first, so that "AÇÃO" becomes "ACAO"; the loop alone would blank those letters.
    // The loop replaces one character by one blank and so does not change the line's length.
    QString s = removeAccents(linha);
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() > 126)
            c = QLatin1Char(' ');
    return s;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A key type outside the list gives "0".
QString TRUVeBancoSantander::TipoChavePix(TRUVePIXTipoChave tipo) {
    using K = TRUVePIXTipoChave;
    return codigoDoValor({{K::tchCPF, "1"},
                          {K::tchCNPJ, "2"},
                          {K::tchCelular, "3"},
                          {K::tchEmail, "4"},
                          {K::tchAleatoria, "5"}},
                         tipo, "0");
}

// The base class keeps pointers to these tables, so they are static: built once, shared by each
// instance and still alive after the constructor returns. A plain local here would leave the
// pointers dangling.
TRUVeBancoSantander::TRUVeBancoSantander(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const std::vector<EspecieDocumento> siglas400 = {{"DM", "01"},  {"DS", "06"}, {"NP", "02"},
                                                            {"NS", "03"},  {"RC", "05"}, {"LC", "07"},
                                                            {"BCC", "19"}, {"BDP", "08"}};
    static const TabelaEspecies especies400{.linhas = siglas400, .apara = true};
    fpEspecies400 = &especies400;
    // Three acronyms are Santander's own and the common ones come from the shared list. The
    // refusal text is given for this table and not for the CNAB 400 one.
    static const TabelaEspecies especies240{.linhas = {{"BCC", "31"}, {"BDP", "32"}, {"BDA", "33"}},
                                            .comuns = especies::safra240(),
                                            .apara = true,
                                            .recusa = "Espécie de documento informada incorretamente!"};
    fpEspecies240 = &especies240;
    // The same array serves CodOcorrenciaToTipoRemessa in the opposite direction, so a row added
    // to it changes both.
    fpCodigosRemessaLayouts = kMovimentos;
    fpRetornoDetalhe400 = &santander::retornoDetalhe400();
    fpSegmentoSemTipoRegistro240 = true;
    fpTiposRegistroRetorno400 = QStringLiteral("12");
    Identificar({.numero = 33, .digito = 7, .nome = "BANCO SANTANDER"});
    Identificar({.tamanhoNossoNumero = 12, .tamanhoConta = 11, .tamanhoCarteira = 3});
    Identificar({.versaoArquivo = 40, .versaoLote = 30, .densidade = "0"});
    Identificar({.moduloFinal = 9, .codigosMora = "123456"});
    // The flag chooses the layout: true gives the CNAB 240 tables and false the CNAB 400 ones.
    fpOcorrenciasRetorno240 = &santander::tabelaOcorrencias(true);
    fpOcorrenciasRetorno = &santander::tabelaOcorrencias(false);
    fpMotivosRejeicao240 = &santander::tabelaMotivos(true);
    fpMotivosRejeicao = &santander::tabelaMotivos(false);
    static const Tabelas400 tabelas400{&santander::header400(), &santander::detalhe400(),
                                       &santander::trailer400()};
    fpTabelas400 = &tabelas400;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaHifenDigitoCodigo;
    fpRetornoSegmentoT240 = &santander::retornoSegmentoT240();
    fpTitulosComSegmentoR240 = TitulosComSegmentoR240::ComMulta;
    fpPosicaoNossoNumeroRetorno = {41, 63};
    // Both headers, segments P, Q and R, both trailers.
    static const Tabelas240 tabelas240{&santander::headerArquivo240(), &santander::headerLote240(),
                                       &santander::segmentoP240(),     &santander::segmentoQ240(),
                                       &santander::segmentoR240(),     &santander::trailerLote240(),
                                       &santander::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
}

// Turns the short wallet codes into the three-digit ones: 4 gives "102", 5 gives "101" and 6 gives
// "201". The comparison is numeric, so "5" and "005" are alike, but the length limit leaves "0005"
// alone. Text that is empty, not a number or already long, such as "101", comes back unchanged.
QString TRUVeBancoSantander::CarteiraSantander(const QString& Carteira) {
    bool ok = false;
    const qint64 n = textToInteger(Carteira, ok);
    if (ok && Carteira.trimmed().size() <= 3) {
        if (n == 4)
            return QStringLiteral("102");
        if (n == 5)
            return QStringLiteral("101");
        if (n == 6)
            return QStringLiteral("201");
    }
    return Carteira;
}

// Reading a return may leave LayoutRemessa set to the return's layout. While it still holds that
// value, the layout from before is used, so check digits do not change because a file was read. If
// LayoutRemessa has been changed since, the current value wins.
TRUVeLayoutRemessa TRUVeBancoSantander::LayoutDaConta() const {
    const TRUVeLayoutRemessa atual = boleto()->LayoutRemessa;
    if (fpLayoutDeRetorno && atual == fpLayoutDoRetorno)
        return fpLayoutAntesDoRetorno;
    return atual;
}

// Chooses the digits that enter the check digit. For CNAB 400, "000001234567" is reduced to
// "1234567". A layout fixed by DigitoNossoNumero takes precedence over the account's.
QString TRUVeBancoSantander::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    const TRUVeLayoutRemessa layout = m_layoutFixo ? m_layoutCalculo : LayoutDaConta();
    if (layout == TRUVeLayoutRemessa::c400)
        return fitLeft(RUVeTitulo->NossoNumero().right(7), 7);
    return RUVeTitulo->NossoNumero();
}

// Uses the remainder held in fpModulo, so the calculation must have run before. Remainder 4 gives
// 7; remainders 0 and 1 would give 11 and 10, which do not fit one position, and become 0.
QString TRUVeBancoSantander::FormatarDigitoFinal() {
    const int resto = fpModulo.ModuloFinal();
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

// Calculates the digit for a given layout, whatever the boleto is set to. The flag must be lowered
// on both ways out, or later calculations would keep using this layout. It is lowered to false,
// not to its former value, so calls must not be nested.
QString TRUVeBancoSantander::DigitoNossoNumero(TRUVeTitulo* RUVeTitulo, TRUVeLayoutRemessa Layout) {
    m_layoutFixo = true;
    m_layoutCalculo = Layout;
    QString digito;
    try {
        digito = CalcularDigitoVerificador(RUVeTitulo);
    } catch (...) {
        m_layoutFixo = false;
        throw;
    }
    m_layoutFixo = false;
    return digito;
}

// The printed form is the number in 12 positions, a blank and the check digit. For web service
// version "V1" the blank and the digit are omitted.
QString TRUVeBancoSantander::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    QString sufixo;
    if (boleto()->Configuracoes().WebService.VersaoDF != QLatin1String("V1"))
        sufixo = QLatin1Char(' ') + CalcularDigitoVerificador(RUVeTitulo);
    return fitLeft(RUVeTitulo->NossoNumero(), 12) + sufixo;
}

QString TRUVeBancoSantander::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return CarteiraSantander(RUVeTitulo->Carteira());
}

// Builds 25 positions: 1 + 7 + 13 + 1 + 3. onlyDigits removes the blank of the printed form, so 12
// digits and the check digit make up the 13.
QString TRUVeBancoSantander::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return QLatin1Char('9') + fitLeft(c->CodigoCedente.trimmed(), 7) +
           fitLeft(onlyDigits(MontarCampoNossoNumero(RUVeTitulo)), 13) + QLatin1Char('0') +
           fitLeft(c->Modalidade.trimmed(), 3);
}

// Searches the CNAB 240 column because its codes are distinct, while "01" appears in three rows of
// the CNAB 400 one. Code 10 gives toRemessaConcederDesconto; a code without a row, 1 included,
// gives a registration.
TRUVeTipoOcorrencia TRUVeBancoSantander::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const OcorrenciaRemessaLayouts& m : kMovimentos)
        if (integerOrZero(QString::fromLatin1(m.c240)) == CodOcorrencia)
            return m.tipo;
    return O::toRemessaRegistrar;
}

QString TRUVeBancoSantander::DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) {
    return codigoPessoa({"01", "02", "99", "00"}, ATitulo->Sacado().Pessoa);
}

QString TRUVeBancoSantander::DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo) {
    using C = TRUVeCaracTitulo;
    return codigoDoValor({{C::tcCaucionada, "3"},
                          {C::tcDescontada, "4"},
                          {C::tcVinculada, "5"},
                          {C::tcDireta, "5"},
                          {C::tcSimplesRapComReg, "5"},
                          {C::tcCaucionadaRapComReg, "6"}},
                         ATitulo->CaracTitulo, "1");
}

QString TRUVeBancoSantander::DefineTipoDiasProtesto(TRUVeTitulo* ATitulo) {
    return ATitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                         : QStringLiteral("1");
}

// The result depends on the layout. For CNAB 400 it is only the days, and the instructions go out
// through the two references. Otherwise it is day type, days and write-off code in one text: 15
// working days with no instructions typed give "2", "15" and "2", so "2152". The title itself is
// not changed.
QString TRUVeBancoSantander::InstrucoesProtestoBaixa(TRUVeTitulo* t, TRUVeLayoutRemessa Layout,
                                                     QString& Instrucao1, QString& Instrucao2) {
    Instrucao1 = t->Instrucao1.trimmed();
    Instrucao2 = t->Instrucao2.trimmed();
    const auto dias = [](qint64 n) {
        const QString texto = fitLeft(QString::number(n), 2);
        // The range is tested on the number, so 100 days raise an error instead of being forced
        // into two positions.
        if (n < 0 || n > 99)
            throw ERUVeBoleto(
                QStringLiteral("Prazo de protesto de %1 dias não cabe nas 2 posições do Santander").arg(n));
        return texto;
    };
    if (Layout == TRUVeLayoutRemessa::c400) {
        const QDate protesto = t->DataProtesto();
        // A protest date equal to the due date counts as no protest. The instructions typed by the
        // user are still returned.
        if (!protesto.isValid() || !t->Vencimento().isValid() || protesto <= t->Vencimento())
            return QStringLiteral("00");
        const QString prazo = dias(t->Vencimento().daysTo(protesto));
        // The protest instruction takes the first slot if that is empty. Otherwise it goes to the
        // second and replaces what was there: "02" and "08" become "02" and "06".
        if (Instrucao1 != QLatin1String("06") && Instrucao2 != QLatin1String("06")) {
            if (Instrucao1.isEmpty())
                Instrucao1 = QStringLiteral("06");
            else
                Instrucao2 = QStringLiteral("06");
        }
        return prazo;
    }
    QString prazo = QStringLiteral("00");
    // Without a protest the first code is forced to "0", even if another one was typed.
    if (!t->DataProtesto().isValid() || t->DiasDeProtesto() <= 0) {
        Instrucao1 = QStringLiteral("0");
    } else {
        static const QStringList codigos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"), QStringLiteral("9")};
        if (!codigos.contains(Instrucao1))
            Instrucao1 = DefineTipoDiasProtesto(t);
        prazo = dias(t->DiasDeProtesto());
    }
    // Checked with or without a protest: empty becomes "2", and a value other than 1, 2 or 3
    // raises an error.
    if (Instrucao2.isEmpty())
        Instrucao2 = QStringLiteral("2");
    else if (Instrucao2 != QLatin1String("1") && Instrucao2 != QLatin1String("2") &&
             Instrucao2 != QLatin1String("3"))
        throw ERUVeBoleto(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    return Instrucao1 + prazo + Instrucao2;
}

QString TRUVeBancoSantander::DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) {
    QString i1, i2;
    return InstrucoesProtestoBaixa(ATitulo, boleto()->LayoutRemessa, i1, i2);
}

void TRUVeBancoSantander::CompletarHeader400(CnabRecordWriter& w) {
    // Once a remittance header is written, LayoutDaConta must follow LayoutRemessa again and no
    // longer the layout remembered from a return.
    fpLayoutDeRetorno = false;
    w.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao.trimmed()).setCount("sequencial", 1);
}

void TRUVeBancoSantander::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    TRUVeCedente* c = boleto()->Cedente();
    const QString carteira = CarteiraSantander(t->Carteira());
    QString codigoCarteira = carteira.isEmpty() ? QStringLiteral("0") : carteira.left(1);
    const bool c101 = carteira == QLatin1String("101") || carteira == QLatin1String("005");
    // Who issues the boleto matters only for wallet 101: "1" when the bank does, "5" otherwise.
    // Wallet 201 gives "6" and 102 gives "4"; another wallet keeps its first character.
    if (c->ResponEmissao == TRUVeResponEmissao::tbBancoEmite && c101)
        codigoCarteira = QStringLiteral("1");
    else if (c101)
        codigoCarteira = QStringLiteral("5");
    else if (carteira == QLatin1String("201") || carteira == QLatin1String("006"))
        codigoCarteira = QStringLiteral("6");
    else if (carteira == QLatin1String("102") || carteira == QLatin1String("004"))
        codigoCarteira = QStringLiteral("4");
    // at(0) is valid because an empty wallet was already turned into "0".
    if (!codigoCarteira.at(0).isDigit())
        codigoCarteira = QStringLiteral("0");

    // The layout is fixed to CNAB 400 so that the digit matches the seven digits written in the
    // record below.
    const QString digito = DigitoNossoNumero(t, TRUVeLayoutRemessa::c400);
    QString instrucao1, instrucao2;
    const QString diasProtesto = InstrucoesProtestoBaixa(t, TRUVeLayoutRemessa::c400, instrucao1, instrucao2);
    QString especie = DefineEspecieDoc(t).trimmed();
    const QString conta = c->Conta();
    // Hundredths of a percent, so 2.5% gives 250. Rounding keeps a product just under a whole
    // number from losing a unit.
    const qint64 multa = qint64(std::nearbyint(t->PercentualMulta * 100.0));

    w.set("codigoTransmissao", (c->CodigoTransmissao.trimmed() + QString(20, QLatin1Char('0'))).left(20))
        .set("nossoNumero", fitLeft(t->NossoNumero().right(7), 7))
        .set("digitoNossoNumero", digito)
        .setDate("dataAbatimento", antesDe2000(t->DataAbatimento) ? QDate() : t->DataAbatimento)
        .set("codigoMulta", t->PercentualMulta > 0 ? QStringLiteral("4") : QStringLiteral("0"))
        .setCount("multa", t->PercentualMulta > 0 ? multa : 0)
        .setDate("dataMulta", t->DataMulta)
        .set("carteira", codigoCarteira)
        .set("movimento", TipoOcorrenciaToCodRemessa(t->OcorrenciaOriginal.Tipo))
        .set("agenciaCobradora", codigoCarteira == QLatin1String("5")
                                     ? fitLeft(onlyDigits(c->Agencia()) + c->AgenciaDigito, 5)
                                     : QStringLiteral("00000"))
        .set("especie", especie)
        .set("instrucao1", instrucao1)
        .set("instrucao2", instrucao2)
        .setDate("dataDesconto", antesDe2000(t->DataDesconto) ? QDate() : t->DataDesconto)
        .set("endereco", t->Sacado().Logradouro + QLatin1Char(' ') + t->Sacado().Numero)
        .set("cep", onlyDigits(t->Sacado().CEP))
        .set("complementoConta", conta.right(1))
        .set("contaDigito", c->ContaDigito.left(1))
        .set("diasProtesto", diasProtesto);
}

// Appends up to three records. Each number uses the vector's size before its own push: with
// ASequencial 2 and one record present, the first one added gets 3 and the next 4.
void TRUVeBancoSantander::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                std::vector<CnabRecordWriter>& ARegistros) {
    TRUVeCedente* c = boleto()->Cedente();
    const QString conta = c->Conta();
    if (!c->PIX().Chave.trimmed().isEmpty()) {
        CnabRecordWriter p(santander::pix400());
        p.set("tipoPagamento", QLatin1Char('0') + codigoTipoPagamento(t->TipoPagamento))
            .setCount("parcelas", t->QtdeParcelas)
            .setAmount("valorMaximo", t->ValorDocumento())
            .setAmount("valorMinimo", t->ValorDocumento())
            .set("tipoChave", TipoChavePix(c->PIX().TipoChavePIX))
            .set("chave", c->PIX().Chave)
            .set("txId", t->QrCode()->txId)
            .setCount("sequencial", ASequencial + int(ARegistros.size()));
        ARegistros.push_back(p);
    }

    // A message record for each three lines of the message that hold some text.
    const auto mensagem = [&](int primeira) {
        // value() gives an empty text past the end of the list, so short messages need no length
        // test.
        if (t->Mensagem.value(primeira).trimmed().isEmpty() &&
            t->Mensagem.value(primeira + 1).trimmed().isEmpty() &&
            t->Mensagem.value(primeira + 2).trimmed().isEmpty())
            return;
        CnabRecordWriter m(santander::mensagem400());
        m.set("codigoTransmissao", c->CodigoTransmissao.trimmed())
            .set("mensagem1", mensagemAscii(t->Mensagem.value(primeira)))
            .set("mensagem2", mensagemAscii(t->Mensagem.value(primeira + 1)))
            .set("mensagem3", mensagemAscii(t->Mensagem.value(primeira + 2)))
            .set("complementoConta", conta.isEmpty() ? QStringLiteral("0") : conta.right(1))
            .set("contaDigito", c->ContaDigito.isEmpty() ? QStringLiteral("0") : c->ContaDigito.left(1))
            .setCount("sequencial", ASequencial + int(ARegistros.size()));
        ARegistros.push_back(m);
    };
    mensagem(0);
    mensagem(3);
}
