#include "app/home_painel.h"

#include "comm/envio_email_oauth.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QVariant>
#include <cmath>

static void iniciarRecursosHome() {
    Q_INIT_RESOURCE(app_recursos);
}

namespace talvex::app {

const QString kSecaoHome = QStringLiteral("HOME");

namespace {

// The one place the home page reads a protected setting.
QString lerSegredoHome(TCustomIniFile& ini, const QString& chave) {
    return ReadProtectedString(ini, kSecaoHome, chave, QString());
}

double lerGraus(TCustomIniFile& ini, const QString& chave) {
    return ini.ReadFloat(kSecaoHome, chave, 0.0);
}

} // namespace

TConfigHome TConfigHome::Ler(TCustomIniFile& ini) {
    TConfigHome c;
    auto txt = [&](const char* chave) {
        return ini.ReadString(kSecaoHome, QString::fromLatin1(chave), QString()).trimmed();
    };
    c.UrlCotacao = txt("URL_COTACAO");
    c.UrlClima = txt("URL_CLIMA");
    c.Latitude = lerGraus(ini, QStringLiteral("LATITUDE"));
    c.Longitude = lerGraus(ini, QStringLiteral("LONGITUDE"));
    c.SuporteTelefone = txt("SUPORTE_TELEFONE");
    c.SuporteWhatsapp = txt("SUPORTE_WHATSAPP");
    c.SuporteEmail = txt("SUPORTE_EMAIL");
    c.SmtpHost = txt("SMTP_HOST");
    const QString porta = txt("SMTP_PORTA");
    if (!porta.isEmpty())
        c.SmtpPorta = porta;
    c.SmtpRemetente = txt("SMTP_REMETENTE");
    c.SmtpDestinatario = txt("SMTP_DESTINATARIO");
    c.SmtpCaFile = txt("SMTP_CA_FILE");
    c.SmtpSenha = lerSegredoHome(ini, QStringLiteral("SMTP_SENHA"));
    c.OAuth = talvex::comm::OrigemAutorizada(ini, kSecaoHome);
    const int limite = ini.ReadInteger(kSecaoHome, QStringLiteral("TEMPO_LIMITE_MS"), 0);
    if (limite > 0)
        c.TempoLimiteMs = limite;
    return c;
}

namespace painel {

QString Json(const QString& texto) {
    // A one-element array gives the string with JSON's escapes; "<" is escaped too, so that no text can close
    // a script element wherever the string ends up.
    QString s = QString::fromUtf8(QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact));
    s = s.mid(1, s.size() - 2);
    s.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
    s.replace(QLatin1Char('>'), QStringLiteral("\\u003e"));
    return s;
}

QString Html(const QString& texto) {
    return texto.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString Valor(qint64 quatroDecimais) {
    const bool negativo = quatroDecimais < 0;
    const qint64 abs = negativo ? -quatroDecimais : quatroDecimais;
    const qint64 centavos = (abs + 50) / 100;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString s = br.toString(centavos / 100) + QLatin1Char(',') +
                QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return negativo && centavos ? QStringLiteral("-") + s : s;
}

namespace {

QString linhas(const QList<TContaDia>& contas, const QString& vazia) {
    if (contas.isEmpty())
        return QStringLiteral("<tr><td colspan=\"3\">%1</td></tr>").arg(vazia);
    QString r;
    for (const TContaDia& c : contas)
        r += QStringLiteral("<tr><td>%1</td><td>%2</td><td>R$ %3</td></tr>")
                 .arg(c.Vencimento.toString(QStringLiteral("dd/MM")), Html(c.Nome), Valor(c.ValorCentesimos));
    return r;
}

} // namespace

QString ScriptFinancas(const TFinancasDia& dia) {
    return QStringLiteral("document.getElementById(\"contasPagarTable\").innerHTML = %1;"
                          "document.getElementById(\"contasReceberTable\").innerHTML = %2;"
                          "document.getElementById(\"totalPagar\").textContent = %3;"
                          "document.getElementById(\"totalReceber\").textContent = %4;"
                          "document.getElementById(\"saldoDia\").textContent = %5;")
        .arg(Json(linhas(dia.Pagar, QStringLiteral("Nenhuma conta a pagar hoje."))),
             Json(linhas(dia.Receber, QStringLiteral("Nenhuma conta a receber hoje."))),
             Json(QStringLiteral("R$ ") + Valor(dia.TotalPagar)),
             Json(QStringLiteral("R$ ") + Valor(dia.TotalReceber)),
             Json(QStringLiteral("R$ ") + Valor(dia.TotalReceber - dia.TotalPagar)));
}

bool ScriptCotacoes(const QByteArray& resposta, QString* script, QString* erro) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        *erro = pe.error != QJsonParseError::NoError ? pe.errorString()
                                                     : QStringLiteral("resposta não é um objeto JSON");
        return false;
    }
    auto bid = [&](const char* par, QString* valor) {
        const QJsonValue v = doc.object().value(QLatin1String(par)).toObject().value(QStringLiteral("bid"));
        if (!v.isString() && !v.isDouble())
            return false;
        *valor = v.isString() ? v.toString() : QString::number(v.toDouble());
        return true;
    };
    QString dolar, euro;
    if (!bid("USDBRL", &dolar) || !bid("EURBRL", &euro)) {
        *erro = QStringLiteral("cotação ausente na resposta");
        return false;
    }
    dolar.replace(QLatin1Char('.'), QLatin1Char(','));
    euro.replace(QLatin1Char('.'), QLatin1Char(','));
    *script = QStringLiteral("document.getElementById(\"dolarCotacao\").textContent = %1; "
                             "document.getElementById(\"euroCotacao\").textContent = %2;")
                  .arg(Json(QStringLiteral("R$ ") + dolar), Json(QStringLiteral("R$ ") + euro));
    return true;
}

QString DescricaoClima(int codigo) {
    switch (codigo) {
    case 0:
        return QStringLiteral("Céu limpo");
    case 1:
    case 2:
    case 3:
        return QStringLiteral("Parcialmente nublado");
    case 45:
    case 48:
        return QStringLiteral("Neblina");
    case 51:
    case 53:
    case 55:
        return QStringLiteral("Chuvisco leve");
    case 56:
    case 57:
        return QStringLiteral("Chuvisco congelante");
    case 61:
    case 63:
    case 65:
        return QStringLiteral("Chuva");
    case 66:
    case 67:
        return QStringLiteral("Chuva congelante");
    case 71:
    case 73:
    case 75:
        return QStringLiteral("Nevasca");
    case 77:
        return QStringLiteral("Neve granulada");
    case 80:
    case 81:
    case 82:
        return QStringLiteral("Aguaceiros");
    case 85:
    case 86:
        return QStringLiteral("Aguaceiros de neve");
    case 95:
        return QStringLiteral("Trovoadas");
    case 96:
    case 99:
        return QStringLiteral("Trovoada com granizo");
    default:
        return QStringLiteral("Condição desconhecida");
    }
}

QString TextoClima(const QByteArray& resposta) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return QString();
    const QJsonObject atual = doc.object().value(QStringLiteral("current_weather")).toObject();
    const QJsonValue t = atual.value(QStringLiteral("temperature"));
    const QJsonValue c = atual.value(QStringLiteral("weathercode"));
    if (!t.isDouble() || !c.isDouble() || !std::isfinite(t.toDouble()))
        return QString();
    return QStringLiteral("%1°C e %2").arg(qRound(t.toDouble())).arg(DescricaoClima(c.toInt()));
}

QString ScriptClima(const QString& texto) {
    if (texto.isEmpty())
        return QStringLiteral(
            "document.getElementById(\"climaLocal\").innerHTML = \"Erro ao buscar clima.\";");
    return QStringLiteral("document.getElementById(\"climaLocal\").innerHTML = %1;")
        .arg(Json(QStringLiteral("<strong> %1</strong>").arg(Html(texto))));
}

QString ScriptStatus(const QString& elementId, bool ativo) {
    return QStringLiteral("atualizarStatus(%1, %2, %3);")
        .arg(Json(elementId), Json(ativo ? QStringLiteral("Ativo") : QStringLiteral("Não Ativo")),
             Json(ativo ? QStringLiteral("#008000") : QStringLiteral("#8B0000")));
}

QString ScriptSuporte(const TConfigHome& c) {
    QString digitos;
    for (const QChar ch : c.SuporteWhatsapp)
        if (ch.isDigit())
            digitos += ch;
    return QStringLiteral("document.getElementById(\"suporteTelefone\").textContent = %1;"
                          "document.getElementById(\"suporteEmail\").textContent = %2;"
                          "document.getElementById(\"suporteWhatsapp\").textContent = %3;"
                          "document.getElementById(\"suporteWhatsapp\").href = %4;")
        .arg(Json(c.SuporteTelefone), Json(c.SuporteEmail), Json(c.SuporteWhatsapp),
             Json(digitos.isEmpty() ? QStringLiteral("#") : QStringLiteral("https://wa.me/") + digitos));
}

QString UrlClima(const QString& base, double latitude, double longitude) {
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + QStringLiteral("/v1/forecast?latitude=") + QString::number(latitude, 'f', 6) +
           QStringLiteral("&longitude=") + QString::number(longitude, 'f', 6) +
           QStringLiteral("&current_weather=true&temperature_unit=celsius&timezone=America%2FSao_Paulo");
}

QString UrlCotacao(const QString& base) {
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + QStringLiteral("/json/last/USD-BRL,EUR-BRL");
}

QString CarregarPagina() {
    iniciarRecursosHome();
    QFile pagina(QStringLiteral(":/app/painel_home.html"));
    if (!pagina.exists())
        throw ERUVeException(QStringLiteral("Recurso HTML PAINEL_HTML não encontrado no executável."));
    if (!pagina.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("Falha ao carregar o recurso PAINEL_HTML."));
    QString html = QString::fromUtf8(pagina.readAll());
    QFile logo(QStringLiteral(":/app/logo.png"));
    const QByteArray png = logo.open(QIODevice::ReadOnly) ? logo.readAll() : QByteArray();
    html.replace(QStringLiteral("[[LOGO_BASE64]]"), QStringLiteral("data:") + QStringLiteral("image/png") +
                                                        QStringLiteral(";base64,") +
                                                        QString::fromLatin1(png.toBase64()));
    return html;
}

} // namespace painel

TFinancasDia LerFinancasDia(TDBConnection& conexao, const QDate& hoje) {
    TFinancasDia dia;
    auto ler = [&](const QString& sql, QList<TContaDia>& contas, qint64& total) {
        TDBQuery q(&conexao);
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("hoje")).SetAsDate(hoje);
        q.Open();
        while (!q.Eof()) {
            TContaDia c;
            c.Vencimento = q.FieldByName(QStringLiteral("VCTO")).AsDateTime().date();
            c.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
            c.ValorCentesimos = q.FieldByName(QStringLiteral("VALOR4")).AsLargeInt();
            total += c.ValorCentesimos;
            contas << c;
            q.Next();
        }
        q.Close();
    };
    ler(QStringLiteral("select v.\"VCTO\", round(coalesce(v.\"VALOR\", 0) * 10000)::bigint as \"VALOR4\", "
                       "coalesce(f.\"NOMEFANT\", '') as \"NOME\" from \"VCTOCOMPRA\" v "
                       "left join \"CADFORN\" f using (\"CODFORN\") "
                       "where v.\"VCTO\" >= cast(:hoje as date) and v.\"VCTO\" < cast(:hoje as date) + 1 and "
                       "v.\"NP\" = 0 order by f.\"NOMEFANT\""),
        dia.Pagar, dia.TotalPagar);
    ler(QStringLiteral("select v.\"VCTO\", round(coalesce(v.\"VALOR\", 0) * 10000)::bigint as \"VALOR4\", "
                       "coalesce(c.\"NOME\", '') as \"NOME\" from \"VCTOVENDA\" v "
                       "left join \"CADCLI\" c using (\"CODCLI\") "
                       "where v.\"VCTO\" >= cast(:hoje as date) and v.\"VCTO\" < cast(:hoje as date) + 1 and "
                       "v.\"NP\" = 0 order by c.\"NOME\""),
        dia.Receber, dia.TotalReceber);
    if (conexao.InTransaction())
        conexao.Rollback();
    return dia;
}

} // namespace talvex::app
