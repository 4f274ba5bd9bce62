/*
 * Turns the bank's JSON answers into return records, for one title or for a page of titles.
 * Refusals are collected first, and the answer's fields are read only when there are none. A
 * reader object wraps the JSON object, converts dates, amounts and bar patterns, and puts what it
 * cannot convert into the same rejection list the caller receives. For a single title the
 * operation then decides which members are read: registration and detail have their own layouts,
 * and other operations read none. Numeric codes become texts through tables, which three lookup
 * functions also offer to other code.
 */
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_bradesco.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

#include <cmath>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// One row of the code tables below. The lookup stops at the first match, so a code should stand
// once in a table. The same code may stand in two tables with different texts, as 69 does.
struct TextoCodigoBradesco {
    int codigo;
    const char* texto;
};

// Reasons for a write-off. There is no row for 65: BaixaBradesco(65) gives the unknown text, while
// SituacaoBradesco(65) finds it among the status codes.
const TextoCodigoBradesco kBaixasBradesco[] = {
    {51, "POR ACERTO (QUANDO PAGAMENTO ocorrer VIA QR CODE)"},
    {52, "BAIXA POR REGISTRO DUPLICADO"},
    {53, "POR DECURSO DE PRAZO"},
    {54, "POR MEDIDA JUDICIAL"},
    {55, "POR REMESSA (CEB)"},
    {56, "COBRADO - POR RASTREAMENTO"},
    {57, "CONFORME SEU PEDIDO"},
    {58, "PROTESTADO"},
    {59, "DEVOLVIDO"},
    {60, "ENTREGUE FRANCO DE PAGAMENTO"},
    {61, "PAGO"},
    {62, "PAGO EM CARTORIO"},
    {63, "SUSTADO RETIRADO DE CARTORIO"},
    {64, "SUSTADO SEM REMESSA A CARTORIO"},
    {66, "CREDITO EXDD"},
    {67, "CREDITO EXDD - PAGO EM CARTORIO"},
    {68, "COBRADO - POR BAIXA MANUAL"},
    {69, "COBRADO - POR BAIXA MANUAL - PAGO EM CARTORIO"},
};

// The status codes of their own; 51 to 64 and 66 to 68 read the write-off table.
const TextoCodigoBradesco kSituacoesBradesco[] = {
    {1, "A VENCER / VENCIDO"},
    {2, "COM PAGAMENTO VINCULADO"},
    {3, "COM PAGTO VINCULADO E INSTRUCAO AGENDADA"},
    {4, "COM INSTRUCAO DE PROTESTO"},
    {5, "COM INSTR. DE PROTESTO E PAGTO VINCULADO"},
    {6, "EM PODER DO CARTORIO"},
    {7, "COM INSTR. E PEDIDO SUSTACAO - SEM BAIXA"},
    {8, "COM INSTR. E PEDIDO SUSTACAO - COM BAIXA"},
    {9, "EM CARTORIO E PEDIDO SUSTACAO - S/ BAIXA"},
    {10, "EM CARTORIO E PEDIDO SUSTACAO - C/ BAIXA"},
    {11, "COM BAIXA SOLICITADA"},
    {12, "COM EXECUCAO SOLICITADA"},
    {13, "PAGO NO DIA"},
    {14, "EM CARTORIO COM PAGAMENTO VINCULADO"},
    {15, "INSTR. PED. SUST. - S/ BAIXA - PGTO VINC"},
    {16, "INSTR. PED. SUST. - C/ BAIXA - PGTO VINC"},
    {17, "CARTORIO PED. SUST.-S/ BAIXA - PGTO VINC"},
    {18, "CARTORIO PED. SUST.-C/ BAIXA - PGTO VINC"},
    {19, "SUSTADO SEM REMESSA AO CARTORIO"},
    {20, "SUSTADO RETIRADO DE CARTORIO"},
    {21, "SUSTADO JUDICIALMENTE"},
    {22, "PENDENTE NO DISTRIBUIDOR"},
    {23, "TITULO COM IRREGULARIDADE"},
    {24, "AGUARDANDO APONTAMENTO DE IRREGULARIDADE"},
    {25, "AGUARDANDO SOLICIT. DE SUSTACAO C/ BAIXA"},
    {26, "AGUARDANDO SOLICIT. DE SUSTACAO S/BAIXA"},
    {27, "SOLIC. SUSTACAO C/ENVIO CARTOR. C/BAIXA"},
    {28, "SOLIC. SUSTACAO C/ENVIO CARTOR. S/BAIXA"},
    {29, "EM CARTORIO COM EDITAL"},
    {30, "COM PAGAMENTO RETIDO"},
    {31, "COM INSTR NEGATIVACAO"},
    {32, "EM PROC NEGATIVACAO"},
    {33, "NEGATIVADO"},
    {34, "EXCL NEG S/BAIXA"},
    {35, "EXCL NEG C/BAIXA"},
    {65, "TRANSFERIDO PARA DESCONTO"},
    {69, "COBRADO-POR BAIXA MANUAL-PAGO EM CARTORIO"},
    {70, "TRANSFERENCIA RECEBIVEIS"},
    {71, "DEVOLUCAO TRANSF RECEBIVEIS"},
    {72, "TRANSF. FUNDOS RECEB./COBRANCA"},
    {73, "DEV. FUNDOS RECEB./COBRANCA"},
    {98, "POR REGISTRO DUPLICADO"},
    {99, "COM REATIVACAO SOLICITADA"},
};

// These codes overlap the status codes: 6 is "DISP OUTRO BANCO" here but "EM PODER DO CARTORIO"
// there. A code therefore has to be looked up in the table that belongs to its own JSON member.
const TextoCodigoBradesco kFormasCreditoBradesco[] = {
    {1, "DISP VARIOS CHEQUES E DINHEIRO"}, {2, "DISP CHEQUE BRADESCO E DINHEIRO"},
    {3, "DISP MEIO ELETRONICO"},           {4, "DISP VARIOS CHEQUES BRADESCO/ORGANIZACAO"},
    {5, "DISP CHEQUE OUTRO BANCO"},        {6, "DISP OUTRO BANCO"},
    {7, "INDISP MEIO ELETRONICO"},         {8, "INDISP VRS CHEQUES BRADESCO/ORGANIZACAO"},
    {9, "INDISP CHEQUE OUTRO BANCO"},      {10, "INDISP OUTRO BANCO"},
};

// The table comes in by reference so that N is deduced and a new row needs no count to be updated.
// An unknown code gives nullptr, which lets the caller try a second table or supply its own text.
template <size_t N> const char* procurarBradesco(const TextoCodigoBradesco (&tabela)[N], int codigo) {
    for (const TextoCodigoBradesco& t : tabela)
        if (t.codigo == codigo)
            return t.texto;
    return nullptr;
}

// The members of one answer object as this bank writes them: dates in the form of the way in (digits of
// day, month and year in the certificate way; "YYYY-MM-DD" in the JWT way), amounts in centavos or reais.
// A value that does not read becomes a rejection naming it.
class LeitorBradesco {
public:
    // Keeps the two pointers without owning them, so the JSON object and the return record must
    // outlive the reader.
    LeitorBradesco(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool certificado)
        : FLer(o, r, false), FObjeto(o), FCertificado(certificado) {}

    QString Texto(const QString& c) const { return FLer.Texto(c); }
    int Inteiro(const QString& c) const { return FLer.Inteiro(c); }
    // Looks the member up without converting it, so asking adds nothing to the rejection list.
    bool Tem(const QString& c) const { return ValorJSON(FObjeto, c) != nullptr; }
    // A whole number of centavos: a fraction of one is no amount the bank keeps.
    Currency Centavos(const QString& c) const {
        // The test comes before the division, while a fraction can still be seen: 12345 passes and
        // becomes 123.45, but 123.5 is refused and an empty Currency is returned.
        const double centavos = FLer.Valor(c);
        if (centavos != std::floor(centavos)) {
            FLer.recusar(c, Texto(c), QStringLiteral("uma fração de centavo num valor em centavos"));
            return Currency();
        }
        return Currency(centavos / 100.0);
    }
    // The value is taken as it stands, with no division. Choosing between this and Centavos is up
    // to the caller, member by member, because one answer can mix both units.
    Currency Reais(const QString& c) const { return Currency(FLer.Valor(c)); }

    QDate Data(const QString& c) const {
        const QString t = Texto(c).trimmed();
        if (!FCertificado)
            return FLer.Data(c);
        // Separators do not matter in the certificate way: "31.12.2024" and "31122024" give the
        // same eight digits.
        const QString d = onlyDigits(t);
        // The bank writes an unset date as zeros.
        if (t.isEmpty() || (!d.isEmpty() && d.count(QLatin1Char('0')) == d.size()))
            return QDate();
        // Cut by position: 31122024 gives day 31, month 12 and year 2024. With too few digits the
        // missing parts read as 0, and the date comes out invalid.
        const QDate data(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.mid(0, 2).toInt());
        // The length is tested as well as the date, because nine digits such as 311220241 would
        // still yield a valid date from the first eight.
        if (d.size() != 8 || !data.isValid()) {
            recusar(c, t);
            return QDate();
        }
        return data;
    }

    // A bar pattern of Interleaved 2 of 5 as its digits (44 digits are taken as they are).
    QString Barras(const QString& c) const {
        const QString t = Texto(c).trimmed();
        if (t.isEmpty() || (t.size() == 44 && onlyDigits(t) == t))
            return t;
        // The converter reports a bad pattern by throwing. Catching it here turns the failure into
        // a rejection of this one member, and the rest of the answer is still read.
        try {
            return RUVeBoletoConversao::ConverterBarrasITF25ParaCodigoBarras(t);
        } catch (const ERUVeException&) {
            recusar(c, t);
            return QString();
        }
    }

private:
    void recusar(const QString& c, const QString& t) const { FLer.recusar(c, t); }

    // FLer does the conversions and records the rejections; FObjeto is kept beside it only for the
    // presence test in Tem.
    LeitorResposta FLer;
    const TRUVeJSONObject* FObjeto;
    bool FCertificado;
};

// Sets number and text from the same code so that the two agree. An unknown code keeps its number
// and gets the unknown text.
void situacaoBradesco(TRUVeBoletoTituloRet& t, int codigo) {
    t.CodigoEstadoTituloCobranca = QString::number(codigo);
    t.EstadoTituloCobranca = SituacaoBradesco(codigo);
}

// Title fields the flat and the nested detail answers share, under the given prefix.
void lerValoresBradesco(const LeitorBradesco& ler, TRUVeBoletoTituloRet& t, const QString& p) {
    // The prefix is glued to the name, so a non-empty one must end in a dot: "titulo." gives
    // "titulo.valAbat", and an empty one gives "valAbat". The amounts here are in centavos in both
    // layouts.
    t.ValorAbatimento = ler.Centavos(p + QStringLiteral("valAbat"));
    t.DataMulta = ler.Data(p + QStringLiteral("dataMulta"));
    t.ValorMulta = ler.Centavos(p + QStringLiteral("valMulta"));
    t.DataMoraJuros = ler.Data(p + QStringLiteral("dataPerm"));
    t.ValorMoraJuros = ler.Centavos(p + QStringLiteral("valPerm"));
    t.DataDesconto = ler.Data(p + QStringLiteral("dataDesc1"));
    t.DataDesconto2 = ler.Data(p + QStringLiteral("dataDesc2"));
    t.DataDesconto3 = ler.Data(p + QStringLiteral("dataDesc3"));
    t.ValorDesconto = ler.Centavos(p + QStringLiteral("valDesc1"));
    t.ValorDesconto2 = ler.Centavos(p + QStringLiteral("valDesc2"));
    t.ValorDesconto3 = ler.Centavos(p + QStringLiteral("valDesc3"));
}

} // namespace

namespace talvex::bankslip::ws {

QString SituacaoBradesco(int codigo) {
    // The status table goes first, so a code found in both, such as 69, takes the status wording.
    // Code 61 is missing there and falls through to "PAGO" in the write-off table.
    const char* t = procurarBradesco(kSituacoesBradesco, codigo);
    if (!t && codigo != 65)
        t = procurarBradesco(kBaixasBradesco, codigo);
    return t ? QString::fromUtf8(t) : QStringLiteral("CÓDIGO DESCONHECIDO");
}

// Reads the write-off table alone. For 69 the wording therefore differs from that of
// SituacaoBradesco.
QString BaixaBradesco(int codigo) {
    const char* t = procurarBradesco(kBaixasBradesco, codigo);
    return t ? QString::fromUtf8(t) : QStringLiteral("CÓDIGO DESCONHECIDO");
}

QString FormaCreditoBradesco(int codigo) {
    const char* t = procurarBradesco(kFormasCreditoBradesco, codigo);
    return t ? QString::fromUtf8(t) : QStringLiteral("CÓDIGO INVÁLIDO");
}

} // namespace talvex::bankslip::ws

bool TRetornoEnvio_Bradesco::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    return LerSemExcecao(ARetornoWS, FHTTPResultCode, [&] { return lerTitulo(ARetornoWS); });
}

// A refusal by the bank still returns true, because the answer was understood. Success has to be
// judged by an empty ListaRejeicao, not by the return value.
bool TRetornoEnvio_Bradesco::lerTitulo(TRUVeBoletoRetornoWS* r) {
    const TRUVeWebService& ws = FRUVeBoleto->Configuracoes().WebService;
    const TOperacao op = ws.Operacao;
    const bool certificado = ws.UseCertificateHTTP;
    const bool pix = FRUVeBoleto->Cedente()->CedenteWS().IndicadorPix;
    r->Header.Operacao = op;
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // The title's own number is the starting value, so the record names the title even when the
    // bank refuses it or the answer brings no number. Only an accepted registration replaces it.
    if (FRUVeTitulo)
        t.NossoNumero = FRUVeTitulo->NossoNumero();
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    // 207 is listed although it lies in the 2xx range, because such an answer can carry refusals
    // in "details". Without this test it would be read as a success.
    if (http == 207 || http == 400 || http == 406 || http == 500) {
        const TRUVeJSONArray* detalhes = o->AsArray(u"details");
        for (int i = 0; detalhes && i < detalhes->Count(); ++i)
            if (const TRUVeJSONObject* e = detalhes->AsObject(i))
                Rejeitar(r, e->AsString(u"name"), QString(), e->AsString(u"value"));
        // With no usable entry in "details", the answer's own code and message become the one
        // rejection.
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, o->AsString(u"code"), QString(), o->AsString(u"message"));
    }
    // Last resort for a status outside 200 to 299 that has produced no rejection so far, such as
    // 401, so that a failed call cannot pass for an accepted one.
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        Rejeitar(r, QString::number(http), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const LeitorBradesco ler(o, r, certificado);
    if (op == TOperacao::tpInclui) {
        const QString respondido = ler.Texto(QStringLiteral("ctitloCobrCdent"));
        t.CodBarras = ler.Barras(QStringLiteral("codBarras10"));
        t.LinhaDig = onlyDigits(ler.Texto(QStringLiteral("linhaDig10")));
        situacaoBradesco(t, ler.Inteiro(QStringLiteral("codStatus10")));
        t.SeuNumero = ler.Texto(QStringLiteral("snumero10"));
        t.DataRegistro = ler.Data(QStringLiteral("dataReg10"));
        t.DataProcessamento = ler.Data(QStringLiteral("dataImpressao10"));
        t.DataDocumento = ler.Data(QStringLiteral("dataEmis10"));
        // The unit depends on the way in: 15000 in the certificate way and 150.00 in the JWT way
        // both mean 150.00.
        t.ValorDocumento = certificado ? ler.Centavos(QStringLiteral("valMoeda10"))
                                       : ler.Reais(QStringLiteral("valMoeda10"));
        t.Vencimento = ler.Data(QStringLiteral("dataVencto10"));
        t.TxId = ler.Texto(QStringLiteral("iconcPgtoSpi"));
        t.EMV = ler.Texto(QStringLiteral("wqrcdPdraoMercd"));
        d.IDBoleto.CodBarras = t.CodBarras;
        d.IDBoleto.LinhaDig = t.LinhaDig;
        // The bank's number has its own width: the two are compared as numbers.
        auto numero = [](const QString& s) {
            // A blank number stays empty instead of turning into "0", so a missing number is not
            // mistaken for number zero. Leading zeros drop out: "000123" and "123" compare equal.
            return s.trimmed().isEmpty() ? QString() : QString::number(DigitosInteiro(s));
        };
        const QString enviado = FRUVeTitulo ? numero(FRUVeTitulo->NossoNumero()) : QString();
        // The bank's number is stored as it wrote it, leading zeros included, not in the reduced
        // form used for comparing. A field that failed to read above also blocks this step, since
        // the list was empty when reading began.
        if (!recusarRegistro(r, numero(respondido), enviado) && r->ListaRejeicao().Count() == 0 &&
            !respondido.isEmpty())
            t.NossoNumero = respondido;
        // The codes were filled before the number was checked, so a rejection has to take them
        // back in both places. Otherwise a refused registration would still carry a bar code and a
        // payment line.
        if (r->ListaRejeicao().Count() > 0) {
            t.CodBarras.clear();
            t.LinhaDig.clear();
            d.IDBoleto.CodBarras.clear();
            d.IDBoleto.LinhaDig.clear();
        }
        return true;
    }
    // Other operations need only the rejection check above; none of their fields are read.
    if (op != TOperacao::tpConsultaDetalhe)
        return true;
    // The flat layout belongs to the certificate way with Pix switched on. The other three
    // combinations use the layout nested under "titulo.".
    if (certificado && pix) {
        situacaoBradesco(t, ler.Inteiro(QStringLiteral("codStatus")));
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("nomeSacado"));
        t.Sacado.Logradouro = ler.Texto(QStringLiteral("endSacado"));
        t.Sacado.Bairro = ler.Texto(QStringLiteral("baiSacado"));
        t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("cnpjSacado"));
        t.Sacado.Cidade = ler.Texto(QStringLiteral("cidSacado"));
        t.Sacado.UF = ler.Texto(QStringLiteral("ufSacado"));
        // The two parts of the postal code are joined: "01310" and "100" give "01310100".
        t.Sacado.CEP = ler.Texto(QStringLiteral("cepSacado")) + ler.Texto(QStringLiteral("cepcSacado"));
        t.SeuNumero = ler.Texto(QStringLiteral("snumero"));
        t.DataRegistro = ler.Data(QStringLiteral("dataReg"));
        t.DataProcessamento = t.DataDocumento = ler.Data(QStringLiteral("dataEmis"));
        t.Vencimento = ler.Data(QStringLiteral("dataVencto"));
        t.DataMovimento = t.DataBaixa = t.DataCredito = ler.Data(QStringLiteral("dtPagto"));
        t.ValorDocumento = ler.Centavos(QStringLiteral("valorMoedaBol"));
        // The paid amount is in reais, while the other amounts of this answer are in centavos.
        t.ValorPago = ler.Reais(QStringLiteral("vlrPagto"));
        lerValoresBradesco(ler, t, QString());
        t.CodBarras = ler.Barras(QStringLiteral("codBarras"));
        t.LinhaDig = onlyDigits(ler.Texto(QStringLiteral("linhaDig")));
        t.EMV = ler.Texto(QStringLiteral("semvQrcode"));
    } else {
        const QString p = QStringLiteral("titulo.");
        situacaoBradesco(t, ler.Inteiro(p + QStringLiteral("codStatus")));
        t.Sacado.NomeSacado = ler.Texto(p + QStringLiteral("sacado.nome"));
        t.Sacado.Logradouro = ler.Texto(p + QStringLiteral("sacado.endereco"));
        t.Sacado.Bairro = ler.Texto(p + QStringLiteral("sacado.bairro"));
        t.Sacado.CNPJCPF = ler.Texto(p + QStringLiteral("sacado.cnpj"));
        t.Sacado.Cidade = ler.Texto(p + QStringLiteral("sacado.cidade"));
        t.Sacado.UF = ler.Texto(p + QStringLiteral("sacado.uf"));
        t.Sacado.CEP =
            ler.Texto(p + QStringLiteral("sacado.cep")) + ler.Texto(p + QStringLiteral("sacado.cepc"));
        t.SeuNumero = ler.Texto(p + QStringLiteral("snumero"));
        t.DataRegistro = ler.Data(p + QStringLiteral("dataReg"));
        t.DataProcessamento = t.DataDocumento = ler.Data(p + QStringLiteral("dataEmis"));
        t.Vencimento = ler.Data(p + QStringLiteral("dataVencto"));
        // One payment date serves as movement and write-off date. Unlike the flat layout, this one
        // does not set DataCredito.
        t.DataMovimento = t.DataBaixa = ler.Data(p + QStringLiteral("dtPagto"));
        t.LinhaDig = onlyDigits(ler.Texto(p + QStringLiteral("linhaDig")));
        t.ValorDocumento = ler.Centavos(p + QStringLiteral("valMoeda"));
        t.ValorPago = ler.Reais(p + QStringLiteral("vlrPagto"));
        lerValoresBradesco(ler, t, p);
        t.CodBarras = ler.Barras(QStringLiteral("codBarras"));
        const int baixa = ler.Inteiro(p + QStringLiteral("baixa.codigo"));
        // Write-off codes begin at 51, so a lower value keeps the status already set. With 61 the
        // state becomes "PAGO" with code "61", and the write-off date replaces the payment date.
        // This must stay after the assignments it overrides.
        if (baixa > 50) {
            t.EstadoTituloCobranca = BaixaBradesco(baixa);
            t.CodigoEstadoTituloCobranca = QString::number(baixa);
            t.DataMovimento = t.DataBaixa = ler.Data(p + QStringLiteral("baixa.data"));
        }
    }
    return true;
}

bool TRetornoEnvio_Bradesco::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    // abrirLista hands back the parsed page and points r at the first record. Without a parsed
    // page there is nothing to walk, and resultado holds the answer for the caller.
    const auto json = abrirLista(QString(), r, resultado);
    if (!json)
        return resultado;
    return LerSemExcecao(r, FHTTPResultCode, [&] { return lerLista(json.get(), r); });
}

bool TRetornoEnvio_Bradesco::lerLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const int http = FHTTPResultCode;
    // A refused page ends here, before any title is read.
    if (recusarLista(o, r))
        return true;
    const bool certificado = FRUVeBoleto->Configuracoes().WebService.UseCertificateHTTP;
    // "S" means that more pages follow. The flag is copied into the record of each title read, so
    // the caller can take it from any of them.
    const bool continua = o->AsString(u"indMaisPagina") == QLatin1String("S");
    const TRUVeJSONArray* titulos = o->AsArray(u"titulos");
    for (int i = 0; titulos && i < titulos->Count(); ++i) {
        const TRUVeJSONObject* item = titulos->AsObject(i);
        if (!item)
            continue;
        // The first title fills the record opened with the page; later ones get a record of their
        // own. The HTTP code and the request text are copied because a new record has not been
        // through that opening.
        if (i > 0) {
            r = FRUVeBoleto->CriarRetornoWebNaLista();
            r->HTTPResultCode = http;
            r->JSONEnvio = FEnvWS;
        }
        const LeitorBradesco ler(item, r, certificado);
        TRUVeBoletoTituloRet& t = r->DadosRet.TituloRet;
        r->indicadorContinuidade = continua;
        r->DadosRet.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
        t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
        t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
        t.DataRegistro = t.DataMovimento = ler.Data(QStringLiteral("dataMovimento"));
        t.ValorDocumento = ler.Centavos(QStringLiteral("valorTitulo"));
        t.ValorPago = ler.Centavos(QStringLiteral("valorPagamento"));
        t.DataCredito = ler.Data(QStringLiteral("dataPagamento"));
        // The payment date counts as write-off date only when something was paid: 15000 centavos
        // sets it, and 0 leaves it unset.
        if (t.ValorPago > Currency())
            t.DataBaixa = t.DataCredito;
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("nomePagador"));
        // The test keeps a title without a credit form from being given the invalid-code text.
        // When the member is there, code 3 gives "DISP MEIO ELETRONICO - " followed by the origin
        // of the payment.
        if (ler.Tem(QStringLiteral("codigoFormaCredito"))) {
            const int forma = ler.Inteiro(QStringLiteral("codigoFormaCredito"));
            t.CodigoEstadoTituloCobranca = QString::number(forma);
            t.EstadoTituloCobranca = FormaCreditoBradesco(forma) + QStringLiteral(" - ") +
                                     ler.Texto(QStringLiteral("descricaoOrigemPagamento"));
        }
    }
    return true;
}
