// BRB: identity, ASBACE key, barcode, printed fields, the DCB001 remittance and the return reader.
#include "bankslip/banks/ruve_banco_brb.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/banks/ruve_banco_brb_registros.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

// Builds BRB's slip fields, fills the remittance records and reads the return file, all around one
// 25-position ASBACE key. The constructor hands the base class the bank's identity and record
// tables. chave joins the configured branch and account to a title's modality and sequence: the
// barcode takes the key whole, the printed and sent number is its last 12 positions, and the
// return reader rebuilds it to tell whether a title belongs to the configured account. An account,
// sequence or set of instructions too large for its place raises ERUVeBoleto.
TALVEX_BANCO(cobBRB, TRUVeBancoBRB, 70);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBRB, 0, "00 02 05 06 09");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Names the title in error messages by the first number that is filled in: the document number,
// then SeuNumero, then the nosso número.
QString brbTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
           : !t->SeuNumero.isEmpty()     ? t->SeuNumero
                                         : t->NossoNumero();
}

// "000,000" with a fixed "." between thousands, whatever the locale.
QString brbMilhares(qint64 valor) {
    QString digitos = fitLeft(QString::number(valor), 6);
    // Works from the right, so a dot already inserted never shifts the places still to come:
    // 123456 gives "123.456", and 1234567 gives "1.234.567". The index has to be signed for the
    // loop to end.
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return digitos;
}

// The key's 25 positions: the branch and account's 13, then the nosso número printed and sent (the
// modality, the sequence, "070" and the two check digits).
QString brbNossoNumeroDaChave(const QString& chave) {
    // Positions count from 1, so the two fields cover 1 to 13 and 14 to 25. The layout is static
    // and is built once, on the first call.
    static const CnabRecordLayout layout(
        "BRB chave ASBACE", 25,
        {{"conta", 1, 13, CnabKind::Alpha}, {"nossoNumero", 14, 12, CnabKind::Alpha}});
    return CnabRecordReader(layout, chave).text("nossoNumero");
}

// The record holds two instructions with their terms; what a title asks beyond that is refused rather than
// dropped, since the bank would then collect without the interest, fine or protest agreed.
struct BrbInstrucoes {
    // "00" marks a free slot; brbInstrucoes tests for that value when it looks for room.
    QString instrucao1 = QStringLiteral("00");
    qint64 prazo1 = 0;
    QString instrucao2 = QStringLiteral("00");
    qint64 prazo2 = 0;
};

// Fills the slots in a fixed order: interest takes the first, the fine the second, the payment
// limit whichever is still free, and protest always claims the first. Interest with a 10-day
// protest ends as "09"/10 and "01"/0. Interest, fine and protest together need three slots and
// throw.
BrbInstrucoes brbInstrucoes(TRUVeTitulo* t) {
    BrbInstrucoes r;
    // Also catches dates in the wrong order: a payment limit earlier than the due date gives a
    // negative count and is refused here.
    const auto prazo = [&](qint64 dias, const char* o) {
        if (dias < 0 || dias > 99)
            throw ERUVeBoleto(QStringLiteral("Título %1: o prazo %2 de %3 dias não cabe no arquivo do BRB "
                                             "(de 0 a 99 dias).")
                                  .arg(brbTitulo(t), QString::fromUtf8(o))
                                  .arg(dias));
        return dias;
    };
    const auto excesso = [&](const char* o) {
        return ERUVeBoleto(QStringLiteral("Título %1: o registro do BRB leva só duas instruções; %2 não cabe "
                                          "com os juros, a multa e o protesto pedidos.")
                               .arg(brbTitulo(t), QString::fromUtf8(o)));
    };
    if (t->ValorMoraJuros > 0)
        r.instrucao1 = QStringLiteral("01");
    if (t->PercentualMulta > 0)
        r.instrucao2 = QStringLiteral("03");
    if (t->DataLimitePagto.isValid()) {
        // The term is counted from the due date. A limit on the due date itself gives "13" with 0
        // days; one five days later gives "94" with 5.
        const qint64 dias = prazo(t->Vencimento().daysTo(t->DataLimitePagto), "do limite de pagamento");
        const QString codigo = dias == 0 ? QStringLiteral("13") : QStringLiteral("94");
        if (r.instrucao1 == QLatin1String("00")) {
            r.instrucao1 = codigo;
            r.prazo1 = dias;
        } else if (r.instrucao2 == QLatin1String("00")) {
            r.instrucao2 = codigo;
            r.prazo2 = dias;
        } else {
            throw excesso("o limite de pagamento");
        }
    }
    // A protest date on or before the due date adds no instruction and raises no error.
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        // Working days can't be derived from the two dates alone, so the title's own count is used
        // for them; otherwise the term is the calendar distance from the due date.
        const qint64 dias = prazo(t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis
                                      ? t->DiasDeProtesto()
                                      : t->Vencimento().daysTo(t->DataProtesto()),
                                  "do protesto");
        if (r.instrucao1 != QLatin1String("00")) {
            if (r.instrucao2 != QLatin1String("00"))
                throw excesso("o protesto");
            // Whatever held the first slot moves to the second with its term, so code and days
            // stay paired. With only a fine, the first slot is still free and nothing moves.
            r.instrucao2 = r.instrucao1;
            r.prazo2 = r.prazo1;
        }
        r.instrucao1 = QStringLiteral("09");
        r.prazo1 = dias;
    }
    return r;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoBRB::TRUVeBancoBRB(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // The base class keeps the addresses of this table and the ones below, so they are static:
    // they must outlive the constructor, and every object of the class shares them.
    static const TabelaEspecies especies{.linhas = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}},
                                         .fora = "39",
                                         .apara = true,
                                         .maiusculas = true};
    fpEspecies400 = &especies;
    fpRecusaRemessa240 = fpRecusaRetorno240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &brb::retornoDetalhe();
    Identificar({.numero = 70, .digito = 1, .nome = "BRB", .tamanhoNossoNumero = 12});
    Identificar({.tamanhoAgencia = 3, .tamanhoConta = 6, .tamanhoCarteira = 3});
    Identificar({.versaoArquivo = 75});
    // The third entry is null, in keeping with the header's record count, which adds just one to
    // the number of titles.
    static const Tabelas400 tabelas400{&brb::header(), &brb::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    // No record or key of the bank carries a branch digit.
    fpAgenciaDVObrigatorio = false;
    // The header is 39 characters long; every other record 400.
    fpOutroTamanhoRegistro400 = 39;
    // The codes the reader knows; no type gives a code or text back.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{.codigoFora = nullptr,
                                                             .descricaoFora = nullptr,
                                                             .lidos = {{0, O::toRetornoBaixadoPorDevolucao},
                                                                       {2, O::toRetornoRegistroConfirmado},
                                                                       {5, O::toRetornoLiquidadoSemRegistro},
                                                                       {6, O::toRetornoLiquidado},
                                                                       {9, O::toRetornoLiquidado}}};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
}

// BRB shares the ASBACE check digit calculation with Banrisul, so a change there alters BRB keys
// as well. The input is the key's first 23 positions.
QString TRUVeBancoBRB::CalculaDigitosChaveASBACE(const QString& ChaveSemDigitos) {
    return TRUVeBanrisul::CalculaDigitosChaveASBACE(ChaveSemDigitos);
}

// Branch 123, account 456789-0, modality 1 and sequence 234567 give "000" "123" "456789" "0" "1"
// "234567" "070", 23 positions, before the two check digits. Every part must keep its width,
// because brbNossoNumeroDaChave cuts the result by position.
QString TRUVeBancoBRB::chave(const QString& modalidade, qint64 sequencia) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString conta = onlyDigits(c->Conta());
    // Punctuation is dropped before the count. A seventh digit is refused, since cutting it would
    // build a key for a different account.
    if (conta.size() > 6)
        throw ERUVeBoleto(
            QStringLiteral("Conta %1 não cabe nos 6 dígitos da chave ASBACE do BRB.").arg(c->Conta()));
    const QString semDigitos = QStringLiteral("000") + fitLeft(onlyDigits(c->Agencia()), 3).left(3) +
                               fitLeft(conta, 6) + fitLeft(c->ContaDigito.trimmed(), 1).left(1) +
                               modalidade.left(1) + fitLeft(QString::number(sequencia), 6) +
                               fitLeft(QString::number(Numero()), 3);
    return semDigitos + CalculaDigitosChaveASBACE(semDigitos);
}

// Checks the title's data before calling chave. The nosso número is converted to a number, so
// leading zeros make no difference, while a separator or letter inside it is refused.
QString TRUVeBancoBRB::MontarChaveASBACE(TRUVeTitulo* RUVeTitulo) {
    const QString modalidade = boleto()->Cedente()->Modalidade.trimmed();
    if (modalidade.isEmpty())
        throw ERUVeBoleto(QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
    bool ok = false;
    const qint64 sequencia = RUVeTitulo->NossoNumero().trimmed().toLongLong(&ok);
    // The key holds six digits: a longer number would reach the payer as another title's.
    if (!ok || sequencia < 0 || sequencia > 999999)
        throw ERUVeBoleto(
            QStringLiteral("Nosso número \"%1\" inválido para o BRB: são aceitos números de 0 a "
                           "999999.")
                .arg(RUVeTitulo->NossoNumero()));
    return chave(modalidade, sequencia);
}

QString TRUVeBancoBRB::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return MontarChaveASBACE(RUVeTitulo);
}

// Cut from the same key as the barcode, so the printed number and the barcode agree. Modality 1
// and sequence 234567 print as "1234567070" followed by the two check digits.
QString TRUVeBancoBRB::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return brbNossoNumeroDaChave(MontarChaveASBACE(RUVeTitulo));
}

// The title is not used, which lets the return reader pass nullptr. Branch 123, account 45678 and
// digit 9 give "000-123.045.678-9".
QString TRUVeBancoBRB::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    bool ok = false;
    // Unlike chave, this does not strip punctuation: an account typed with a dot or dash fails the
    // conversion and throws.
    const qint64 conta = c->Conta().trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1\" inválida para o BRB: só dígitos.").arg(c->Conta()));
    return QStringLiteral("000-") + fitLeft(c->Agencia(), 3) + QLatin1Char('.') + brbMilhares(conta) +
           QLatin1Char('-') + fitLeft(c->ContaDigito, 1);
}

// The short header: the layout's version, the account and the records the file will have (the titles and
// the header).
void TRUVeBancoBRB::CompletarHeader400(CnabRecordWriter& w) {
    TRUVeBoleto* comp = boleto();
    const TRUVeCedente* c = comp->Cedente();
    // The clock is read once, so the date and time written can't fall on either side of midnight.
    const QDateTime agora = comp->Now();
    w.setCount("versao", LayoutVersaoArquivo())
        .set("agencia", c->Agencia())
        .set("conta", c->Conta())
        .set("contaDigito", c->ContaDigito)
        .setDate("data", agora.date())
        .setTime("hora", agora.time())
        .setCount("registros", comp->ListadeBoletos().Count() + 1);
}

void TRUVeBancoBRB::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    bool ok = false;
    // An empty modality counts as 1 here, so the nosso número is still requested below and
    // MontarChaveASBACE then reports the missing field. Any number other than 1 or 2 sends the
    // nosso número blank.
    int modalidade = c->Modalidade.trimmed().toInt(&ok);
    if (!ok)
        modalidade = 1;
    // The instructions and the agreement are checked before the first field is set, so a title
    // refused for either has written nothing to the record.
    const BrbInstrucoes instrucoes = brbInstrucoes(RUVeTitulo);
    // Governs the discount's code and date together: without a discount the code is "00" and the
    // date is null, even if the title has a DataDesconto.
    const bool desconto = RUVeTitulo->ValorDesconto > Currency(0);
    const QString convenio = c->Convenio.trimmed();
    // The agreement names the bank's product: a file without it would be read under another one.
    if (convenio.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("Informe o convênio do beneficiário (Cedente.Convenio): o BRB exige o "
                           "código do convênio em cada título da remessa."));
    w.set("agencia", c->Agencia())
        .set("conta", c->Conta())
        .set("contaDigito", c->ContaDigito)
        .set("endereco", s.Logradouro + QStringLiteral(", ") + s.Numero + QLatin1Char(' ') + s.Complemento)
        .set("tipoSacado", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("seuNumero", RUVeTitulo->SeuNumero)
        .set("modalidade", c->Modalidade.trimmed())
        .set("convenio", convenio.left(4))
        .set("nossoNumero",
             modalidade == 1 || modalidade == 2 ? MontarCampoNossoNumero(RUVeTitulo) : QString())
        .set("codigoJuros", RUVeTitulo->ValorMoraJuros > 0 ? "50" : "00")
        .set("codigoDesconto", desconto ? "53" : "00")
        .setDate("dataDesconto", desconto ? RUVeTitulo->DataDesconto : QDate())
        .set("instrucao1", instrucoes.instrucao1)
        .setCount("prazo1", instrucoes.prazo1)
        .set("instrucao2", instrucoes.instrucao2)
        .setCount("prazo2", instrucoes.prazo2)
        .setAmount("multa", (long double)RUVeTitulo->PercentualMulta)
        .set("nomeCedente", c->Nome);
}

void TRUVeBancoBRB::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // value(0) gives an empty string when the list is empty, so an empty file reaches the
    // "RETORNO" test instead of failing on an index.
    const CnabRecordReader header(brb::retornoHeader(), ARetorno.value(0), 1);
    // The standard's positions 1 to 26 name the file: the record's type and operation, "RETORNO", the
    // service and its name.
    static const CnabRecordLayout identificacao("BRB identificação do retorno", 26,
                                                {{"operacao", 1, 2, CnabKind::Alpha},
                                                 {"literal", 3, 7, CnabKind::Alpha},
                                                 {"servico", 10, 17, CnabKind::Alpha}});
    // The identification field is read again with its own layout, whose positions count from the
    // start of that field. Letter case does not matter.
    if (CnabRecordReader(identificacao, header.text("identificacao")).text("literal").toUpper() !=
        QLatin1String("RETORNO"))
        RecusarRetornoDeOutroBanco();
    const QDate dataArquivo = header.date("dataArquivo");

    // An unreadable date leaves the slip's DataArquivo as it was.
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
}

// The fields and the title's owner are checked first and the title is filled only afterwards, so a
// line refused by those checks leaves t unchanged. Keep new assignments below them.
void TRUVeBancoBRB::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordLayout& detalhe = brb::retornoDetalhe();
    conferirCampos(r, detalhe,
                   {"ocorrencia", "dataOcorrencia", "vencimento", "dataBaixa", "valor", "despesaCobranca",
                    "iof", "abatimento", "desconto", "valorPago", "outrosCreditos", "juros"});
    if (!comp->LeCedenteRetorno) {
        // The printed number carries the modality, the sequence, "070" and the key's two digits, which
        // only the configured branch and account give.
        const QString numero = r.text("nossoNumero");
        // The modality and sequence come from the number itself, the branch and account from the
        // configuration. The key is rebuilt from the four and its last 12 positions must equal the
        // number received; another account normally yields other check digits. The length and
        // "070" tests come first, so chave runs only on a number of the right shape.
        const CnabRecordReader partes(brb::retornoNossoNumero(), numero);
        if (onlyDigits(numero).size() != 12 || partes.text("banco") != QLatin1String("070") ||
            brbNossoNumeroDaChave(chave(partes.text("modalidade"), partes.integer("sequencia"))) != numero)
            throw ERUVeBoleto(
                QStringLiteral("Arquivo de retorno %1, linha %2: o título \"%3\" não é da conta "
                               "%4 do BRB (a chave não confere com a agência e a conta "
                               "configuradas).\r\nNada do arquivo foi lido nem lançado.")
                    .arg(comp->NomeArqRetorno)
                    .arg(r.lineNumber())
                    .arg(numero, MontarCampoCodigoCedente(nullptr)));
    }
    t->SetNossoNumero(r.text("nossoNumero"));
    t->SeuNumero = r.text("seuNumero");
    TomarOcorrenciaDoRetorno(t, r);
    t->DataOcorrencia = r.date("dataOcorrencia");
    t->NumeroDocumento = r.text("numeroDocumento");
    // A return line without a valid due date keeps the one the title already has; the write-off
    // date below follows the same rule.
    if (const QDate v = r.date("vencimento"); v.isValid())
        t->SetVencimento(v);
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"despesaCobranca", "juros", "iof", "abatimento", "desconto"});
    t->ValorRecebido = r.currency("valorPago");
    t->ValorOutrosCreditos = r.currency("outrosCreditos");
    if (const QDate baixa = r.date("dataBaixa"); baixa.isValid())
        t->DataBaixa = baixa;
}
