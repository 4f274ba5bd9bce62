/*
 * Turns the validator's requests into integrator commands and its answers back into fields, by
 * walking tables that pair an element name with a pointer to a member. A send method of
 * TRUVeIntegrador passes its request to mensagemValidador, which numbers it, has its XML built,
 * logs it masked and exchanges it through FComando. The answer text then goes to SetXML, whose Ler
 * override fills the answer object. The session number ties these steps together: it must be in
 * the request before the XML is built, because the command carries it and the answer is awaited
 * under it.
 */
#include "fiscal/dfe/integrador_vfpe.h"

#include <QLocale>
#include <functional>
#include <variant>
#include <vector>

namespace talvex::dfe::vfpe {

namespace {

// The C++ type of the field picks the conversion; of these values the code tests only ValorVenda,
// and only when writing a double. The others document the row.
enum class Forma { Texto, Inteiro, Decimal2, Booleano, ValorVenda };

// One parameter of a request or one element of an answer: its name as written, its form, and the field.
template <class T> struct Campo {
    const char* nome;
    Forma forma;
    // A pointer to member and not an address, so one static table serves any instance of T.
    std::variant<QString T::*, int T::*, double T::*, bool T::*> campo;
    bool lido = true; // the payment request's reader takes only some of them back
};

const QString kComponente = QStringLiteral("VFP-e");

// QString::number ignores the computer's locale, so the separator is a dot: 10.5 gives "10.50".
QString decimal2(double v) {
    return QString::number(v, 'f', 2);
}

// The test validator reads the sale's amount with a decimal comma and no trailing zeros.
QString valorDeTeste(double v) {
    // The shortest digits that read back as the same double: 10.0 gives "10", and 10.5 gives
    // "10.5", then "10,5". No thousands separator is written, so the one dot there can be is the
    // decimal one.
    return QString::number(v, 'f', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// Gives one parameter per row, in table order, including the rows marked as not read back.
template <class T>
ParametrosIntegrador parametrosDe(const T& m, const std::vector<Campo<T>>& tabela, bool valorDeTesteAtivo) {
    ParametrosIntegrador ps;
    for (const Campo<T>& c : tabela) {
        QString v;
        std::visit(
            [&](auto ptr) {
                using V = std::decay_t<decltype(m.*ptr)>;
                // The branches must be constexpr: visit instantiates the lambda for each field
                // type, and an assignment meant for one type need not compile for another. What
                // reaches the last two branches is a double.
                if constexpr (std::is_same_v<V, QString>)
                    v = m.*ptr;
                else if constexpr (std::is_same_v<V, bool>)
                    v = m.*ptr ? QStringLiteral("true") : QStringLiteral("false");
                else if constexpr (std::is_same_v<V, int>)
                    v = QString::number(m.*ptr);
                else if (c.forma == Forma::ValorVenda && valorDeTesteAtivo)
                    v = valorDeTeste(m.*ptr);
                else
                    v = decimal2(m.*ptr);
            },
            c.campo);
        // An empty field is still sent, as a parameter with an empty value.
        ps.append({QString::fromLatin1(c.nome), v});
    }
    return ps;
}

// Empty text, which is also what a missing element gives, counts as 0. Text such as "3.5" or a
// number too large for int raises the exception.
int inteiroDe(const QString& t, const char* nome) {
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw EIntegradorException(QStringLiteral("Resposta do validador com número inválido em %1: %2")
                                       .arg(QLatin1String(nome), t));
    return n;
}

double decimalDe(const QString& t, const char* nome) {
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Takes both separators, on a copy since replace works in place: "10,5" and "10.5" give 10.5.
    // A grouped "1.234,56" becomes "1.234.56" and is refused.
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw EIntegradorException(
            QStringLiteral("Resposta do validador com valor inválido em %1: %2").arg(QLatin1String(nome), t));
    return n;
}

// The callback decides where a value comes from: a Nome/Valor pair for a request, an element's
// text for an answer. A missing value overwrites the field with empty, 0 or false, and any boolean
// text other than "true" is false. If a number is refused, the fields of earlier rows stay filled.
template <class T>
void lerCampos(T& m, const std::vector<Campo<T>>& tabela, const std::function<QString(const char*)>& ler) {
    for (const Campo<T>& c : tabela) {
        // A skipped field keeps what it had, which is its default when the caller has cleared the
        // object first.
        if (!c.lido)
            continue;
        const QString t = ler(c.nome);
        std::visit(
            [&](auto ptr) {
                using V = std::decay_t<decltype(m.*ptr)>;
                if constexpr (std::is_same_v<V, QString>)
                    m.*ptr = t;
                else if constexpr (std::is_same_v<V, bool>)
                    m.*ptr = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                else if constexpr (std::is_same_v<V, int>)
                    m.*ptr = inteiroDe(t, c.nome);
                else
                    m.*ptr = decimalDe(t, c.nome);
            },
            c.campo);
    }
}

// T must have Identificador and ChaveAcessoValidador besides its tabled fields: the first becomes
// the command's session, the second its constructor parameter, so neither belongs in a table.
template <class T>
QString comando(const T& m, const char* metodo, const std::vector<Campo<T>>& tabela,
                bool valorDeTesteAtivo = false) {
    return comandoIntegrador(m.Identificador, kComponente, QString::fromLatin1(metodo),
                             parametrosDe(m, tabela, valorDeTesteAtivo),
                             {{QStringLiteral("chaveAcessoValidador"), m.ChaveAcessoValidador}});
}

using P = TEnviarPagamento;
// Row order is the order of the parameters in the command. The last five rows are written but not
// read back. The table is built on first call, as are the ones below.
const std::vector<Campo<P>>& tabelaPagamento() {
    static const std::vector<Campo<P>> t = {
        {"ChaveRequisicao", Forma::Texto, &P::ChaveRequisicao},
        {"Estabelecimento", Forma::Texto, &P::Estabelecimento},
        {"SerialPos", Forma::Texto, &P::SerialPOS},
        {"Cnpj", Forma::Texto, &P::CNPJ},
        {"IcmsBase", Forma::Decimal2, &P::IcmsBase},
        {"ValorTotalVenda", Forma::ValorVenda, &P::ValorTotalVenda},
        {"HabilitarMultiplosPagamentos", Forma::Booleano, &P::HabilitarMultiplosPagamentos, false},
        {"HabilitarControleAntiFraude", Forma::Booleano, &P::HabilitarControleAntiFraude, false},
        {"CodigoMoeda", Forma::Texto, &P::CodigoMoeda, false},
        {"EmitirCupomNFCE", Forma::Booleano, &P::EmitirCupomNFCE, false},
        {"OrigemPagamento", Forma::Texto, &P::OrigemPagamento, false},
    };
    return t;
}

using S = TStatusPagamento;
const std::vector<Campo<S>>& tabelaStatus() {
    static const std::vector<Campo<S>> t = {
        {"CodigoAutorizacao", Forma::Texto, &S::CodigoAutorizacao},
        {"Bin", Forma::Texto, &S::Bin},
        {"DonoCartao", Forma::Texto, &S::DonoCartao},
        {"DataExpiracao", Forma::Texto, &S::DataExpiracao},
        {"InstituicaoFinanceira", Forma::Texto, &S::InstituicaoFinanceira},
        {"Parcelas", Forma::Inteiro, &S::Parcelas},
        {"CodigoPagamento", Forma::Texto, &S::CodigoPagamento},
        {"ValorPagamento", Forma::Decimal2, &S::ValorPagamento},
        {"idFila", Forma::Inteiro, &S::IDFila},
        {"Tipo", Forma::Texto, &S::Tipo},
        {"UltimosQuatroDigitos", Forma::Inteiro, &S::UltimosQuatroDigitos},
    };
    return t;
}

using V = TVerificarStatusValidador;
// Names go out exactly as spelled, and the case differs between messages: "cnpj" here, "Cnpj" in
// the payment, "CNPJ" in the fiscal answer.
const std::vector<Campo<V>>& tabelaVerificar() {
    static const std::vector<Campo<V>> t = {
        {"idFila", Forma::Inteiro, &V::IDFila},
        {"cnpj", Forma::Texto, &V::CNPJ},
    };
    return t;
}

using F = TRespostaFiscal;
// ChaveAcesso is an ordinary parameter here, distinct from ChaveAcessoValidador, which comando
// sends apart.
const std::vector<Campo<F>>& tabelaFiscal() {
    static const std::vector<Campo<F>> t = {
        {"idFila", Forma::Inteiro, &F::IDFila},
        {"ChaveAcesso", Forma::Texto, &F::ChaveAcesso},
        {"Nsu", Forma::Texto, &F::Nsu},
        {"NumerodeAprovacao", Forma::Texto, &F::NumerodeAprovacao},
        {"Bandeira", Forma::Texto, &F::Bandeira},
        {"Adquirente", Forma::Texto, &F::Adquirente},
        {"CNPJ", Forma::Texto, &F::CNPJ},
        {"ImpressaoFiscal", Forma::Texto, &F::ImpressaoFiscal},
        {"NumeroDocumento", Forma::Texto, &F::NumeroDocumento},
    };
    return t;
}

using RP = TRespostaPagamento;
const std::vector<Campo<RP>>& tabelaRespostaPagamento() {
    static const std::vector<Campo<RP>> t = {
        {"IDPagamento", Forma::Inteiro, &RP::IDPagamento},
        {"Mensagem", Forma::Texto, &RP::Mensagem},
        {"StatusPagamento", Forma::Texto, &RP::StatusPagamento},
        {"retorno", Forma::Texto, &RP::Retorno},
    };
    return t;
}

using RV = TRespostaVerificarStatusValidador;
// Used for reading only, so Decimal2 rounds nothing: "10,555" is kept as 10.555.
const std::vector<Campo<RV>>& tabelaRespostaVerificar() {
    static const std::vector<Campo<RV>> t = {
        {"CodigoAutorizacao", Forma::Texto, &RV::CodigoAutorizacao},
        {"Bin", Forma::Texto, &RV::Bin},
        {"DonoCartao", Forma::Texto, &RV::DonoCartao},
        {"DataExpiracao", Forma::Texto, &RV::DataExpiracao},
        {"InstituicaoFinanceira", Forma::Texto, &RV::InstituicaoFinanceira},
        {"Parcelas", Forma::Inteiro, &RV::Parcelas},
        {"UltimosQuatroDigitos", Forma::Inteiro, &RV::UltimosQuatroDigitos},
        {"CodigoPagamento", Forma::Texto, &RV::CodigoPagamento},
        {"ValorPagamento", Forma::Decimal2, &RV::ValorPagamento},
        {"idFila", Forma::Inteiro, &RV::IDFila},
        {"Tipo", Forma::Texto, &RV::Tipo},
        {"retorno", Forma::Texto, &RV::Retorno},
    };
    return t;
}

// The status and fiscal-answer replies may come as plain text.
void lerTextoOuRetorno(const QString& t, QString& campo, TIntegradorResposta& integrador) {
    // Cleared first, so that a plain-text reply does not keep the code and value of an earlier
    // answer.
    integrador.Clear();
    // A search for the words, not a parse: "12345" is taken whole, while any text containing
    // "retorno" is read as XML.
    if (!t.contains(QLatin1String("retorno"), Qt::CaseInsensitive) &&
        !t.contains(QLatin1String("Integrador"), Qt::CaseInsensitive)) {
        campo = t;
        return;
    }
    // Stays empty when the answer names the integrator but has no retorno element.
    campo = RespostaIntegradorXml(t).texto("retorno");
    integrador.LerResposta(t);
}

} // namespace

} // namespace talvex::dfe::vfpe

using namespace talvex::dfe;
using namespace talvex::dfe::vfpe;

// Assigning a fresh object also resets the identifier and the validator key, and covers fields
// added later.
void TEnviarPagamento::Clear() {
    *this = TEnviarPagamento();
}

QString TEnviarPagamento::AsXMLString(const QString& ChaveValidadorTeste) const {
    // The emptiness test keeps a request with a blank key from matching when no test key is set.
    const bool teste = !ChaveValidadorTeste.isEmpty() &&
                       ChaveAcessoValidador.trimmed().compare(ChaveValidadorTeste, Qt::CaseInsensitive) == 0;
    return comando(*this, "EnviarPagamento", tabelaPagamento(), teste);
}

void TEnviarPagamento::SetXMLString(const QString& AValue) {
    // Needed because lerCampos skips five of the fields, which would otherwise keep values from
    // the previous request.
    Clear();
    const RespostaIntegradorXml r(AValue);
    // Takes the first Valor in the document, so the identifier's must come before those of the
    // parameters. An error names Identificador, not the element looked up.
    Identificador = inteiroDe(r.texto("Valor"), "Identificador");
    // The request's values stand in Nome/Valor pairs: read back by name, as the table wrote them.
    ChaveAcessoValidador = r.parametro("chaveAcessoValidador");
    lerCampos(*this, tabelaPagamento(), [&](const char* nome) { return r.parametro(nome); });
}

void TStatusPagamento::Clear() {
    *this = TStatusPagamento();
}
QString TStatusPagamento::AsXMLString() const {
    // No test key is involved here: ValorPagamento goes with two decimals and a dot, whichever
    // validator is used.
    return comando(*this, "EnviarStatusPagamento", tabelaStatus());
}

void TVerificarStatusValidador::Clear() {
    *this = TVerificarStatusValidador();
}
QString TVerificarStatusValidador::AsXMLString() const {
    return comando(*this, "VerificarStatusValidador", tabelaVerificar());
}

void TRespostaFiscal::Clear() {
    *this = TRespostaFiscal();
}
QString TRespostaFiscal::AsXMLString() const {
    return comando(*this, "RespostaFiscal", tabelaFiscal());
}

// The fields are read before the integrator's part, so a refused number leaves IntegradorResposta
// unread, though SetXML has already kept the text.
void TRespostaPagamento::Ler(const QString& AValue) {
    const RespostaIntegradorXml r(AValue);
    lerCampos(*this, tabelaRespostaPagamento(), [&](const char* nome) { return r.texto(nome); });
    IntegradorResposta.LerResposta(AValue);
}

void TRespostaStatusPagamento::Ler(const QString& AValue) {
    lerTextoOuRetorno(AValue, Retorno, IntegradorResposta);
}

void TRespostaVerificarStatusValidador::Ler(const QString& AValue) {
    const RespostaIntegradorXml r(AValue);
    lerCampos(*this, tabelaRespostaVerificar(), [&](const char* nome) { return r.texto(nome); });
    IntegradorResposta.LerResposta(AValue);
}

void TRetornoRespostaFiscal::Ler(const QString& AValue) {
    lerTextoOuRetorno(AValue, IdRespostaFiscal, IntegradorResposta);
}

// ---------------------------------------------------------------------------------------------------------------

QString TRUVeIntegrador::mensagemValidador(const QString& Metodo, int& Identificador,
                                           const std::function<QString()>& xml) {
    // Identificador is a reference to the request's own field, and the XML comes as a callback for
    // that reason: built before this assignment, it would carry the previous session number.
    Identificador = GerarNumeroSessao();
    FNumeroSessao = Identificador;
    const QString comando = xml();
    // Masked because the command holds the validator's key and, in a status message, card data.
    // Logged before sending, so a command that fails is still in the log.
    DoLog(Metodo + QStringLiteral("( ") + mascararIntegrador(comando) + QStringLiteral(" )"));
    // The 0 selects the configured Timeout. The returned payload is dropped, since the answer
    // classes also read the integrator's code and identifier, and Resposta is handed to them
    // instead.
    FComando->EnviaComando(Identificador, Metodo, 0, comando);
    return FComando->Resposta;
}

// Changes the caller's request: Identificador gets a new number at each send, even when the same
// object is sent again. If the exchange or the reading throws, no answer object reaches the
// caller.
std::unique_ptr<TRespostaPagamento> TRUVeIntegrador::EnviarPagamento(TEnviarPagamento& Pagamento) {
    auto r = std::make_unique<TRespostaPagamento>();
    r->SetXML(mensagemValidador(QStringLiteral("EnviarPagamento"), Pagamento.Identificador,
                                [&] { return Pagamento.AsXMLString(FChaveValidadorTeste); }));
    return r;
}

std::unique_ptr<TRespostaStatusPagamento> TRUVeIntegrador::EnviarStatusPagamento(TStatusPagamento& Status) {
    auto r = std::make_unique<TRespostaStatusPagamento>();
    r->SetXML(mensagemValidador(QStringLiteral("EnviarStatusPagamento"), Status.Identificador,
                                [&] { return Status.AsXMLString(); }));
    return r;
}

std::unique_ptr<TRespostaVerificarStatusValidador>
TRUVeIntegrador::VerificarStatusValidador(TVerificarStatusValidador& Verificar) {
    auto r = std::make_unique<TRespostaVerificarStatusValidador>();
    r->SetXML(mensagemValidador(QStringLiteral("VerificarStatusValidador"), Verificar.Identificador,
                                [&] { return Verificar.AsXMLString(); }));
    return r;
}

std::unique_ptr<TRetornoRespostaFiscal> TRUVeIntegrador::RespostaFiscal(TRespostaFiscal& Resposta) {
    auto r = std::make_unique<TRetornoRespostaFiscal>();
    r->SetXML(mensagemValidador(QStringLiteral("RespostaFiscal"), Resposta.Identificador,
                                [&] { return Resposta.AsXMLString(); }));
    return r;
}
