/*
 * Keeps the banks' hosts and fixed values in one process-wide table, and turns a bank's answer
 * into values and rejections on a return object. The table is filled from the ini on first use,
 * and the public functions that touch it hold the same mutex. For an answer, AbrirResposta records
 * the exchange and parses the text, after which a LeitorResposta reads members by path. An absent
 * or empty member reads as zero or no date without complaint, while one that cannot be read adds a
 * rejection, so callers must look at the rejections and not only at the values.
 */
#include "bankslip/webservices/boleto_ws_servicos.h"

#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_class.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cmath>
#include <map>
#include <mutex>

namespace talvex::bankslip::ws {

namespace {

// The position in each array is the index into ServicoBanco's api and token, which Api and Token
// address by environment, so the order here has to follow that of the environments.
const char* const kChavesApi[3] = {"ApiProducao", "ApiHomologacao", "ApiSandBox"};
const char* const kChavesToken[3] = {"TokenProducao", "TokenHomologacao", "TokenSandBox"};

// Guards both the table and the loaded flag. It is not recursive: carregarIni, carregarPadrao and
// servicosBanco expect the caller to hold it and must not lock it themselves.
std::mutex gServicosMutex;
bool gServicosCarregados = false;

// Every bank's hosts are configured in the ini, with the addresses the bank gives the beneficiary; built in
// is only the page a message points the operator to.
std::map<QString, ServicoBanco>& servicosBanco() {
    static std::map<QString, ServicoBanco> m = [] {
        std::map<QString, ServicoBanco> s;
        ServicoBanco bb;
        bb.valores.insert(QStringLiteral("Documentacao"), QStringLiteral("https://developers.bb.com.br"));
        s.emplace(QStringLiteral("TBoletoW_BancoBrasil_API"), bb);
        return s;
    }();
    return m;
}

bool carregarIni(const QString& arquivo) {
    if (!QFileInfo(arquivo).isReadable())
        return false;
    QSettings ini(arquivo, QSettings::IniFormat);
    for (const QString& grupo : ini.childGroups()) {
        ini.beginGroup(grupo);
        // An existing entry is reused, so a file only overrides the keys it names; hosts and
        // values set earlier stay. A writer not yet in the table gets a new entry.
        ServicoBanco& s = servicosBanco()[grupo];
        for (const QString& chave : ini.childKeys()) {
            const QString v = ini.value(chave).toString().trimmed();
            bool host = false;
            for (int i = 0; i < 3; ++i) {
                if (chave.compare(QLatin1String(kChavesApi[i]), Qt::CaseInsensitive) == 0)
                    s.api[i] = v, host = true;
                if (chave.compare(QLatin1String(kChavesToken[i]), Qt::CaseInsensitive) == 0)
                    s.token[i] = v, host = true;
            }
            if (!host)
                s.valores.insert(chave, v);
        }
        ini.endGroup();
    }
    return true;
}

void carregarPadrao() {
    if (gServicosCarregados)
        return;
    // Set before the file is read and whatever comes of it, so the default ini is tried at most
    // once per process.
    gServicosCarregados = true;
    if (QCoreApplication::instance())
        carregarIni(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("RUVeBoletoServicos.ini")));
}

QDate dataValida(int ano, int mes, int dia, bool& ok) {
    const QDate d(ano, mes, dia);
    // Catches dates whose digits are fine but which the calendar lacks, such as 31.02.2024.
    ok = d.isValid();
    return ok ? d : QDate();
}

// Reads `n` digits from position `de`. It only ever lowers `ok`, so several calls can share one
// flag and be checked once at the end. A text too short for the field also counts as a failure.
int digitosEm(const QString& t, qsizetype de, qsizetype n, bool& ok) {
    const QStringView v = QStringView(t).mid(de, n);
    for (QChar c : v)
        if (!c.isDigit())
            ok = false;
    return v.size() == n ? v.toInt() : (ok = false, 0);
}

} // namespace

// Returns a copy, which the caller can go on using after the lock is released. An unknown writer
// gives empty hosts and values, not an error.
ServicoBanco ServicoDoBanco(const QString& escritor) {
    std::lock_guard g(gServicosMutex);
    carregarPadrao();
    auto it = servicosBanco().find(escritor);
    return it == servicosBanco().end() ? ServicoBanco() : it->second;
}

void DefinirServicoBanco(const QString& escritor, const ServicoBanco& servico) {
    std::lock_guard g(gServicosMutex);
    // The default ini is loaded first; otherwise a later lookup would trigger that load and write
    // the file's keys over the settings given here. The assignment then replaces the whole entry,
    // where an ini merges into it.
    carregarPadrao();
    servicosBanco()[escritor] = servico;
}

bool CarregarServicosBanco(const QString& arquivoIni) {
    std::lock_guard g(gServicosMutex);
    carregarPadrao();
    return carregarIni(arquivoIni);
}

QString DataComPontos(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString DataISO(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Empty text gives an invalid date with `ok` true, so callers tell "no date" from "bad date" by
// `ok` alone. "05.03.2024" gives day 5, month 3, year 2024; "5.3.2024" is refused because the
// length must be exactly 10.
QDate LerDataComPontos(const QString& texto, bool& ok) {
    ok = true;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDate();
    if (t.size() != 10 || t[2] != QLatin1Char('.') || t[5] != QLatin1Char('.'))
        return ok = false, QDate();
    const int dia = digitosEm(t, 0, 2, ok), mes = digitosEm(t, 3, 2, ok), ano = digitosEm(t, 6, 4, ok);
    return ok ? dataValida(ano, mes, dia, ok) : QDate();
}

QDate LerDataISO(const QString& texto, bool& ok) {
    ok = true;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDate();
    // Whatever follows the "T" or space is not examined: "2024-03-05T10:00:00" reads as 5 March
    // 2024, with no time zone conversion.
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-') ||
        (t.size() > 10 && t[10] != QLatin1Char('T') && t[10] != QLatin1Char(' ')))
        return ok = false, QDate();
    const int ano = digitosEm(t, 0, 4, ok), mes = digitosEm(t, 5, 2, ok), dia = digitosEm(t, 8, 2, ok);
    return ok ? dataValida(ano, mes, dia, ok) : QDate();
}

// Separators are skipped, so "12.345-6" gives 123456. A minus sign is dropped too, and the result
// is not negative.
qint64 DigitosInteiro(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    bool ok = false;
    const qint64 v = d.toLongLong(&ok);
    return ok ? v : 0;
}

QString TextoValor(double valor, int decimais) {
    return QString::number(valor, 'f', decimais);
}

void Rejeitar(TRUVeBoletoRetornoWS* r, const QString& codigo, const QString& versao, const QString& mensagem,
              const QString& ocorrencia) {
    TRUVeBoletoRejeicao* j = r->CriarRejeicaoLista();
    j->Codigo = codigo;
    j->Versao = versao;
    j->Mensagem = mensagem;
    j->Ocorrencia = ocorrencia;
}

// The return value says only that the text was blank, not that the request failed: a blank answer
// with a code from 200 to 299 gives true and no rejection. With `banco` empty, 404 and 503 fall
// through to the last branch and carry `msg`.
bool RespostaVazia(const QString& texto, int http, const QString& msg, const QString& banco,
                   TRUVeBoletoRetornoWS* r) {
    if (!texto.trimmed().isEmpty())
        return false;
    if (http == 404 && !banco.isEmpty())
        Rejeitar(r, QStringLiteral("404"), QString(),
                 QStringLiteral("NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado."));
    else if (http == 503 && !banco.isEmpty())
        Rejeitar(
            r, QStringLiteral("503"), QStringLiteral("ERRO INTERNO BB"),
            QStringLiteral("SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição "
                           "no momento. Tente mais tarde."),
            QStringLiteral("ERRO INTERNO nos servidores do %1.").arg(banco));
    else if (http < 200 || http > 299)
        // No answer, or a code that is no success, never reads as one.
        Rejeitar(r, QString::number(http), QString(), msg);
    return true;
}

std::unique_ptr<TRUVeJSONObject> AbrirResposta(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r,
                                               const QString& banco, bool& resultado) {
    // Recorded before the text is looked at, so the return keeps the code and the request even
    // when parsing fails.
    r->HTTPResultCode = leitor.FHTTPResultCode;
    r->JSONEnvio = leitor.FEnvWS;
    if (leitor.FRUVeTitulo)
        r->DadosRet.IDBoleto.NossoNum = leitor.FRUVeTitulo->NossoNumero();
    // An empty answer leaves `resultado` true although it may carry rejections; only text that
    // does not parse as an object turns it false.
    resultado = true;
    if (RespostaVazia(leitor.FRetWS, leitor.FHTTPResultCode, leitor.FMsg, banco, r))
        return nullptr;
    QString erro;
    auto json = LerObjetoJSON(leitor.FRetWS, erro);
    if (!json) {
        Rejeitar(r, QString::number(leitor.FHTTPResultCode), QString(), erro);
        resultado = false;
        return nullptr;
    }
    r->JSON = json->ToJSON();
    return json;
}

// Values that `ler` stored before it threw stay in the return; this function only adds the
// rejection.
bool LerSemExcecao(TRUVeBoletoRetornoWS* r, int http, const std::function<bool()>& ler) {
    try {
        return ler();
    } catch (const std::exception& e) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral(
                     "A resposta do banco não pôde ser lida (%1); nada foi gravado. Consulte o título no "
                     "banco.")
                     .arg(QString::fromUtf8(e.what())));
        return false;
    }
}

void LeitorResposta::recusar(const QString& caminho, const QString& texto, const QString& motivo) const {
    TRUVeBoletoRejeicao* r = FRetorno->CriarRejeicaoLista();
    r->Campo = caminho;
    r->Valor = texto;
    r->Mensagem =
        motivo.isEmpty()
            ? QStringLiteral("O banco respondeu \"%1\" em \"%2\", que não pôde ser lido; confira o "
                             "título no banco.")
                  .arg(texto, caminho)
            : QStringLiteral("O banco respondeu \"%1\" em \"%2\", %3; nada dele foi lançado, confira o "
                             "título no banco.")
                  .arg(texto, caminho, motivo);
}

namespace {

// The largest amount of a slip's fields: fifteen digits, two of them decimals.
constexpr double kMaiorValor = 9999999999999.99;
// The largest a title's amount can hold at all; a refused value up to it stays in the answer as the bank sent
// it, beside its rejection, so that what posts answers sees it for what it is.
constexpr double kMaiorRepresentavel = 9.0e14;

bool representavel(double valor) {
    return std::isfinite(valor) && std::abs(valor) <= kMaiorRepresentavel;
}

// The decimal places of a number's text ("1.230" 3, "1.5e-3" 4, "12" 0), its exponent counted; -1 for a
// text that is no plain decimal number.
int casasDecimais(QStringView t) {
    qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    int expoente = 0;
    if (e >= 0) {
        bool ok = false;
        expoente = t.sliced(e + 1).toInt(&ok);
        if (!ok)
            return -1;
        t = t.first(e);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QStringView fracao = ponto >= 0 ? t.sliced(ponto + 1) : QStringView();
    // Trailing zeros do not count, so "10.500" has one place and passes as cents. A positive
    // exponent takes places away: "1.25e1" has 2 - 1 = 1.
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    return qMax(0, int(fracao.size()) - expoente);
}

} // namespace

bool LeitorResposta::conferir(const QString& caminho, const QString& texto, double valor, bool centavos,
                              bool negativo) const {
    // Has to come first: comparisons with NaN are false, so it would slip through the sign and
    // size tests below.
    if (!std::isfinite(valor)) {
        recusar(caminho, texto, QStringLiteral("que não é um número finito"));
        return false;
    }
    if (valor < 0 && !negativo) {
        recusar(caminho, texto, QStringLiteral("um valor negativo, que um título não tem"));
        return false;
    }
    if (std::abs(valor) > kMaiorValor) {
        recusar(caminho, texto,
                QStringLiteral("maior que o maior valor de um título (9.999.999.999.999,99)"));
        return false;
    }
    // The places are counted in the bank's text, not in the double, which cannot hold most decimal
    // fractions exactly. "10.125" is refused as an amount but accepted as a rate.
    if (centavos && casasDecimais(QStringView(texto).trimmed()) > 2) {
        recusar(caminho, texto, QStringLiteral("com mais casas decimais que os centavos"));
        return false;
    }
    return true;
}

QString LeitorResposta::Texto(const QString& caminho) const {
    return TextoJSON(FObjeto, caminho);
}

QDate LeitorResposta::Data(const QString& caminho) const {
    const QString t = Texto(caminho);
    bool ok = true;
    const QDate d = FPontos ? LerDataComPontos(t, ok) : LerDataISO(t, ok);
    if (!ok)
        recusar(caminho, t);
    return d;
}

double LeitorResposta::Valor(const QString& caminho) const {
    return numero(caminho, true);
}

double LeitorResposta::Taxa(const QString& caminho) const {
    return numero(caminho, false);
}

// Accepts a JSON number or a decimal text. Other kinds are turned into their JSON text, which
// fails the conversion and so ends as a rejection showing what came.
double LeitorResposta::numero(const QString& caminho, bool centavos) const {
    const TRUVeJSONValue* v = ValorJSON(FObjeto, caminho);
    if (!v || v->isNull())
        return 0;
    const QString t =
        v->kind() == TRUVeJSONValue::Kind::String || v->isNumber() ? v->text().trimmed() : v->toJSON();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double d =
        v->isNumber() ? v->asFloat() : t.toDouble(&ok); // QString::toDouble reads "." whatever the locale
    if (!v->isNumber() && !ok) {
        recusar(caminho, t);
        return 0;
    }
    // A refused value can still be returned: -5.00 adds a rejection and reads as -5, whereas 1e15
    // adds one and reads as 0.
    return conferir(caminho, t, d, centavos) || representavel(d) ? d : 0;
}

// Text such as "1.5", or a number beyond the range of int, is rejected and reads as 0.
int LeitorResposta::Inteiro(const QString& caminho) const {
    const TRUVeJSONValue* v = ValorJSON(FObjeto, caminho);
    if (!v || v->isNull())
        return 0;
    const QString t = v->kind() == TRUVeJSONValue::Kind::String ? v->text().trimmed() : v->toJSON();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int i = t.toInt(&ok);
    if (!ok)
        recusar(caminho, t);
    return ok ? i : 0;
}

Currency LeitorResposta::Moeda(const QString& caminho, Casas casas) const {
    return moeda(caminho, casas == Casas::Centavos, false);
}

Currency LeitorResposta::Lancamento(const QString& caminho) const {
    return moeda(caminho, true, true);
}

Currency LeitorResposta::moeda(const QString& caminho, bool centavos, bool negativo) const {
    const TRUVeJSONValue* v = ValorJSON(FObjeto, caminho);
    if (!v || v->isNull())
        return Currency();
    const bool texto = v->kind() == TRUVeJSONValue::Kind::String;
    if (texto && v->text().trimmed().isEmpty())
        return Currency();
    if (v->isNumber() || texto) {
        const QString t = v->text().trimmed();
        bool ok = false;
        // The double serves only the checks; the amount itself is taken by asCurrency below. A
        // value that conferir refuses but that is still representable goes on to the conversion,
        // so it is returned beside its rejection.
        const double d = t.toDouble(&ok);
        if (ok && !conferir(caminho, t, d, centavos, negativo) && !representavel(d))
            return Currency();
        try {
            // An exception here is swallowed on purpose: control falls to the rejection after the
            // block, which also handles kinds that are neither number nor text.
            return texto ? TRUVeJSONValue::string(t).asCurrency() : v->asCurrency();
        } catch (const std::exception&) {
        }
    }
    recusar(caminho, texto ? v->text() : v->toJSON());
    return Currency();
}

} // namespace talvex::bankslip::ws

namespace talvex::bankslip::ws {
bool SemRespostaAoRegistro(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r, TOperacao op) {
    // The transport reports a send that got nothing back as code 500 with no body.
    const int http = leitor.FHTTPResultCode;
    // Applies only to a registration with a blank body and code 0 or at least 500. An empty 404
    // returns false and is left to AbrirResposta, as is a 500 that brought text.
    if (op != TOperacao::tpInclui || (http != 0 && http < 500) || !leitor.FRetWS.trimmed().isEmpty())
        return false;
    r->HTTPResultCode = http;
    r->JSONEnvio = leitor.FEnvWS;
    Rejeitar(
        r, QString::number(http), QString(),
        QStringLiteral("Sem resposta do banco: consulte antes de reenviar. O título segue não registrado "
                       "(%1).")
            .arg(leitor.FMsg));
    return true;
}
} // namespace talvex::bankslip::ws

namespace talvex::bankslip::ws {
// The title's own code wins even when it is not a number: "A" gives 3 without the interest kind
// being consulted. An own code of "0" is a number and is returned as 0.
int CodigoMoraTitulo(const TRUVeTitulo* t) {
    QString codigo = t->CodigoMora();
    if (codigo.isEmpty())
        codigo = t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                 : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                 : t->CodigoMoraJuros == TRUVeCodigoJuros::cjIsento     ? QStringLiteral("3")
                                                                        : QString();
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    return ok ? v : 3;
}
} // namespace talvex::bankslip::ws
