/*
 * Builds the usage-report controller from the ini settings and wires it into the main window and
 * into the report, sales and finance modules through callbacks. The main window's page views hold
 * the controller strongly, while the modules share one event lambda that holds it weakly. The
 * session starts last, once the callbacks are in place, and a failure to start it is logged
 * without undoing them.
 */
#include "app/analytics_principal.h"

#include "app/principal.h"
#include "comm/google_analytics.h"
#include "finance/tela_contas.h"
#include "platform/base/ini_file.h"
#include "reports/impresso.h"
#include "sales/venda_produto_relatorio.h"

#include <QDebug>
#include <QUuid>
#include <exception>

namespace talvex::app {

void LigarAnalytics(Tfrmprincipal& principal, TCustomIniFile& ini) {
    const QString secao = QStringLiteral("ANALYTICS");
    const QString propriedade = ini.ReadString(secao, QStringLiteral("PropertyID"), QString()).trimmed();
    const QString url = ini.ReadString(secao, QStringLiteral("URL"), QString()).trimmed();
    // A blank in either setting leaves every callback unwired, and no salt is written to the ini.
    if (propriedade.isEmpty() || url.isEmpty())
        return;
    // The salt of the users' pseudonyms, made once per installation.
    QString sal = ini.ReadString(secao, QStringLiteral("Pseudonimo"), QString());
    if (sal.isEmpty()) {
        // Id128 gives 32 hex digits without braces or hyphens. It is stored so that later runs
        // pass the same salt to PseudonimoUsuario.
        sal = QUuid::createUuid().toString(QUuid::Id128);
        ini.WriteString(secao, QStringLiteral("Pseudonimo"), sal);
    }
    auto controle = std::make_shared<TControllerGoogleAnalytics>(propriedade, QString());
    controle->URL = url;
    controle->AppInfo().AppName = QStringLiteral("Talvex");
    controle->AppInfo().AppVersion = QStringLiteral("1.0.2");
    controle->AppInfo().AppEdition = QStringLiteral("ERP Desktop");
    principal.Analytics = controle;
    // The captured shared pointer keeps the controller alive as long as this callback exists, so
    // the weak pointer below cannot expire before OnPageView is released too.
    principal.OnPageView = [controle, sal](const QString& usuario, const QString& pagina,
                                           const QString& titulo) {
        try {
            controle->PageView(PseudonimoUsuario(usuario, sal), pagina, titulo);
        } catch (const std::exception& e) {
            qWarning().noquote() << e.what();
        }
    };
    // The print events of the report screens, the sales-by-product report and the receivables and payables
    // lists. They hold the controller weakly: once the main window has ended the session they record nothing.
    const std::weak_ptr<TControllerGoogleAnalytics> fraco = controle;
    const auto evento = [fraco](const QString& categoria, const QString& acao, const QString& rotulo,
                                int valor) {
        if (const auto c = fraco.lock())
            c->Event(categoria, acao, rotulo, valor);
    };
    talvex::reports::SetRegistroUso([evento](const QString& categoria, const QString& acao,
                                             const QString& rotulo) { evento(categoria, acao, rotulo, 0); });
    talvex::sales::OnEventoUso = [evento](const QString& categoria, const QString& acao,
                                          const QString& rotulo) {
        try {
            // These events carry no amount, hence the 0; the finance lists pass their own valor.
            evento(categoria, acao, rotulo, 0);
        } catch (const std::exception& e) {
            qWarning().noquote() << e.what();
        }
    };
    talvex::finance::SetRegistroUsoLista(evento);
    try {
        controle->StartSession();
    } catch (const std::exception& e) {
        qWarning().noquote() << e.what();
    }
}

} // namespace talvex::app
