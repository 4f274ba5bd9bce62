// Itaú: the CNAB 400 remittance, header and records 1, 2, 3, 5, 61 and 62.
#include "bankslip/banks/ruve_banco_itau.h"

#include "bankslip/banks/ruve_banco_itau_400_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

namespace talvex::bankslip {
namespace {

// Fills the CNAB 400 remittance from the configured account and the title, with the wallet
// choosing between two record families. DetalheRemessa400 picks the layout, CompletarDetalhe400
// writes its fields, and RegistrosSeguintes400 appends the records that follow the title. The
// three ask this same test, so a title with record 61 gets the fields of 61 and then 62, while the
// others get record 1 and then 2, 3 and 5 as needed. The wallet is trimmed before the lookup.
bool itauCarteira61(const QString& carteira) {
    static const QStringList lista = {"102", "103", "107", "172", "173", "196"};
    return lista.contains(carteira.trimmed());
}

// 5 March 2024 gives 050324. The fixed Brazilian settings keep the text independent of the
// machine's locale.
QString itauData6(const QDate& d) {
    return FormatDateTime(QStringLiteral("ddmmyy"), d, TFormatSettings::Brazil());
}

// The amount goes out in cents without a separator: 12.34 becomes 1234, fitted into 13 positions.
QString itauValor13(const Currency& v) {
    return fitLeft(QString::number(currencyToCents(v)), 13);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Static because the constructor keeps its address. The second entry, record 1, is dereferenced by
// DetalheRemessa400 and must not be null.
const TRUVeBancoClass::Tabelas400& TRUVeBancoItau::tabelasRemessa400() {
    static const Tabelas400 t{&itauHeader400(), &itauRegistro1(), nullptr};
    return t;
}

void TRUVeBancoItau::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Dated with the day of writing, whatever DataArquivo holds.
    w.set("agencia", cedente->Agencia())
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito);
}

// An instruction typed in the title wins; the derived one replaces "00" alone. With "00" and a
// protest date after the due date, the result is 81 for diCorridos and 82 for other day types.
// Negativation, 66, is looked at when there is no such protest. A typed 94 stays 94 in each of
// these cases.
QString TRUVeBancoItau::DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) {
    const QDate& venc = ATitulo->Vencimento();
    QString instrucao;
    if (ATitulo->DataProtesto().isValid() && ATitulo->DataProtesto() > venc)
        instrucao = ATitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos ? QStringLiteral("81")
                                                                                     : QStringLiteral("82");
    else if (ATitulo->DataNegativacao().isValid() && ATitulo->DataNegativacao() > venc)
        instrucao = QStringLiteral("66");
    const QString atual = fitLeft(ATitulo->Instrucao1.trimmed(), 2);
    return (atual == QLatin1String("00") && !instrucao.isEmpty()) ? instrucao : atual;
}

// A guarantor's id takes precedence, and its digit count gives the code: 11 digits give 3, 14 give
// 4 and another length gives 9. Without one, the assignor's own type gives 1, 2 or 9.
QString TRUVeBancoItau::DefineCodigoInscricaoEmpresa(TRUVeTitulo* ATitulo) {
    const QString avalista = onlyDigits(ATitulo->Sacado().SacadoAvalista.CNPJCPF);
    if (!avalista.isEmpty())
        return avalista.size() == 11   ? QStringLiteral("3")
               : avalista.size() == 14 ? QStringLiteral("4")
                                       : QStringLiteral("9");
    using P = TRUVePessoaCedente;
    return codigoDoValor({{P::pFisica, "1"}, {P::pJuridica, "2"}}, boleto()->Cedente()->TipoInscricao, "9");
}

// Wallets 102, 103, 107, 172, 173 and 196 send record 61 in place of record 1.
const CnabRecordLayout& TRUVeBancoItau::DetalheRemessa400(TRUVeTitulo* ATitulo, const Tabelas400& ATabelas) {
    return itauCarteira61(ATitulo->Carteira()) ? itauRegistro61() : *ATabelas.detalhe;
}

void TRUVeBancoItau::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacadoAvalista& avalista = RUVeTitulo->Sacado().SacadoAvalista;
    const QDate& venc = RUVeTitulo->Vencimento();

    const QString dataMora = DefineDataMoraJuros(RUVeTitulo, QStringLiteral("ddmmyy"));
    const QString dataDesconto = DefineDataDesconto(RUVeTitulo, QStringLiteral("ddmmyy"));
    const QString codigoInscricao = DefineCodigoInscricaoEmpresa(RUVeTitulo);
    // Keeps code and number about the same person: 3 and 4 stand for the guarantor, so his id has
    // to go with them.
    const QString inscricao = (codigoInscricao == QLatin1String("3") || codigoInscricao == QLatin1String("4"))
                                  ? avalista.CNPJCPF
                                  : cedente->CNPJCPF();
    // The record carries the instruction; the title keeps what the user typed.
    const QString instrucao1 = DefineInstrucoesProtestoBaixa(RUVeTitulo);
    const QString instrucao2 = fitLeft(RUVeTitulo->Instrucao2.trimmed(), 2);
    // Must run before the protest test below, which reads the date and days it leaves in members.
    DefineDataProtestoNegativacao(RUVeTitulo);

    // The message lines become one text, trimmed and parted by a single blank, because the field
    // below has room for 30 characters of it.
    QStringList partes;
    for (const QString& m : RUVeTitulo->Mensagem)
        partes << m.trimmed() + QLatin1Char(' ');
    const QString mensagem = partes.join(QString()).trimmed();
    const auto is = [&](const char* code) {
        return instrucao1 == QLatin1String(code) || instrucao2 == QLatin1String(code);
    };
    QString campoF;
    // Each branch builds 40 positions. Instruction 94 sends 30 of message and 10 blanks, without
    // the interest date. Instruction 93 sends 30 of message, 4 blanks and the six-digit date;
    // otherwise the guarantor's name takes the place of the message. If both codes are present, 94
    // wins.
    if (is("94"))
        campoF = mensagem.left(30).leftJustified(40);
    else if (is("93"))
        campoF = mensagem.left(30).leftJustified(30) + QString(4, QLatin1Char(' ')) + dataMora;
    else
        campoF = cnabNameText(avalista.NomeAvalista).leftJustified(30, QLatin1Char(' '), true) +
                 QString(4, QLatin1Char(' ')) + dataMora;
    const bool protesto = fDataProtestoNegativacao.isValid() && fDataProtestoNegativacao > venc;

    // Written for record 1 and record 61 alike, so both layouts need these field names.
    w.set("agencia", cedente->Agencia())
        .set("conta", cedente->Conta())
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", RUVeTitulo->NossoNumero());
    if (itauCarteira61(RUVeTitulo->Carteira())) {
        // The check digit is taken off the printed number: 102/12345678-5 gives 5.
        w.set("dac", MontarCampoNossoNumero(RUVeTitulo).right(1))
            .set("seuNumero", RUVeTitulo->SeuNumero)
            .set("nomeAvalista", avalista.NomeAvalista)
            .set("localPagamento", removeAccents(RUVeTitulo->LocalPagamento))
            // Digits, right-aligned: the bank reads a number here.
            .set("inscricaoAvalista", avalista.CNPJCPF);
        // The instructions, discount and protest days below belong to record 1.
        return;
    }
    w.set("codigoInscricao", codigoInscricao)
        .set("inscricao", inscricao)
        .set("instrucao1", instrucao1)
        .set("instrucao2", instrucao2)
        .set("dataDesconto", dataDesconto)
        .setAmount("valorDesconto",
                   RUVeTitulo->ValorDesconto > Currency(0) ? RUVeTitulo->ValorDesconto : Currency(0))
        .set("avalistaOuMensagem", campoF)
        .setCount("diasProtesto", protesto ? integerOrZero(fDiasProtestoNegativacao) : 0);
}

void TRUVeBancoItau::RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                                           std::vector<CnabRecordWriter>& ARegistros) {
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // Counts the records already in the list, so it has to be called before the push_back of its
    // own record. Starting at 5 with an empty list, the first record gets 5 and the next 6.
    const auto sequencial = [&] { return ASequencial + qint64(ARegistros.size()); };
    if (itauCarteira61(RUVeTitulo->Carteira())) {
        // Record 62: the title's message.
        if (RUVeTitulo->Mensagem.isEmpty())
            return;
        CnabRecordWriter w(itauRegistro62());
        cnabLinhas(w, {"mensagem1", "mensagem2", "mensagem3", "mensagem4", "mensagem5"},
                   RUVeTitulo->Mensagem);
        w.setCount("sequencial", sequencial());
        ARegistros.push_back(w);
        return;
    }
    // Code 1 marks a fixed fine and 2 a percentage; PercentualMulta holds the figure in both
    // cases.
    if (RUVeTitulo->PercentualMulta > 0) {
        CnabRecordWriter r2(itauRegistro2());
        r2.set("codigoMulta", RUVeTitulo->MultaValorFixo ? "1" : "2")
            .setDate("dataMulta", RUVeTitulo->DataMulta)
            .setAmount("multa", (long double)RUVeTitulo->PercentualMulta)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r2);
    }
    TRUVeCedente* cedente = boleto()->Cedente();
    if (!cedente->PIX().Chave.isEmpty()) {
        const QString txId = RUVeTitulo->QrCode()->txId;
        CnabRecordWriter r3(itauRegistro3());
        // Key and txId exclude each other: the configured key is sent when the title has no txId,
        // and left empty when it has one.
        r3.set("chavePix", txId.isEmpty() ? cedente->PIX().Chave : QString())
            .set("txId", txId)
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r3);
    }
    if (!sacado.Email.isEmpty() || !avalista.CNPJCPF.isEmpty()) {
        // Date and amount of a discount go together: without a positive amount both fields stay
        // empty.
        const bool d2 = RUVeTitulo->ValorDesconto2 > Currency(0);
        const bool d3 = RUVeTitulo->ValorDesconto3 > Currency(0);
        CnabRecordWriter r5(itauRegistro5());
        r5.set("email", sacado.Email)
            .set("tipoInscricaoAvalista", DefineTipoInscricaoAvalista(RUVeTitulo))
            .set("inscricaoAvalista", avalista.CNPJCPF)
            .set("endereco", avalista.Logradouro + QLatin1Char(' ') + avalista.Numero + QLatin1Char(' ') +
                                 avalista.Complemento)
            .set("bairro", avalista.Bairro)
            .set("cep", avalista.CEP)
            .set("cidade", avalista.Cidade)
            .set("uf", avalista.UF)
            .set("dataDesconto2", d2 ? itauData6(RUVeTitulo->DataDesconto2) : QString())
            .set("valorDesconto2", d2 ? itauValor13(RUVeTitulo->ValorDesconto2) : QString())
            .set("dataDesconto3", d3 ? itauData6(RUVeTitulo->DataDesconto3) : QString())
            .set("valorDesconto3", d3 ? itauValor13(RUVeTitulo->ValorDesconto3) : QString())
            .setCount("sequencial", sequencial());
        ARegistros.push_back(r5);
    }
}
