#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TCustomIniFile;
class TDBConnection;

namespace talvex::app {

// One instalment of the day on the home page.
struct TContaDia {
    QDate Vencimento;
    QString Nome;
    qint64 ValorCentesimos = 0; // four decimals, as the finance columns keep them
};

struct TFinancasDia {
    QList<TContaDia> Pagar, Receber;
    qint64 TotalPagar = 0, TotalReceber = 0; // four decimals
};

// The product settings the home page uses: the quote and weather services, the default location, the support
// contacts shown on the page and the support mailbox of the request mails. Section HOME of the configuration
// file; the mailbox password is kept protected. Nothing is built in.
// The home page's section of the ini file; also the e-mail origin of its request mail.
extern const QString kSecaoHome;

struct TConfigHome {
    QString UrlCotacao;
    QString UrlClima;
    double Latitude = 0, Longitude = 0;
    QString SuporteTelefone, SuporteWhatsapp, SuporteEmail;
    QString SmtpHost, SmtpRemetente, SmtpDestinatario, SmtpSenha, SmtpCaFile;
    QString SmtpPorta = QStringLiteral("465");
    int TempoLimiteMs = 8000;
    // The section holds a mail provider's OAuth2 authorisation: the request goes through it, on the
    // provider's own server.
    bool OAuth = false;

    static TConfigHome Ler(TCustomIniFile& ini);
    bool EmailConfigurado() const {
        return !SmtpDestinatario.isEmpty() && (OAuth || (!SmtpHost.isEmpty() && !SmtpRemetente.isEmpty()));
    }
};

// The scripts the program runs in the dashboard page. Every outside text reaches the page as a JSON string,
// and what goes into markup is HTML-escaped first, so no name or answer of a service can become script.
namespace painel {

QString Json(const QString& texto);
QString Html(const QString& texto);
// "1.234,56" from four decimals.
QString Valor(qint64 quatroDecimais);

QString ScriptFinancas(const TFinancasDia& dia);
// The quotes from the service's answer; false with the reason when it cannot be read.
bool ScriptCotacoes(const QByteArray& resposta, QString* script, QString* erro);
QString DescricaoClima(int codigo);
// "23°C e Parcialmente nublado" from the weather service's answer; empty when it cannot be read.
QString TextoClima(const QByteArray& resposta);
QString ScriptClima(const QString& texto);
QString ScriptStatus(const QString& elementId, bool ativo);
// The support contacts of the product settings on the support tab.
QString ScriptSuporte(const TConfigHome& config);
QString UrlClima(const QString& base, double latitude, double longitude);
QString UrlCotacao(const QString& base);

// The page with the logo in place; raises ERUVeException with the page's own messages when the resource is
// missing or unreadable.
QString CarregarPagina();

} // namespace painel

// Today's open payables and receivables, read on the given connection (the finance thread opens one of its
// own). Instalments without a customer or supplier row are listed too.
TFinancasDia LerFinancasDia(TDBConnection& conexao, const QDate& hoje);

} // namespace talvex::app
