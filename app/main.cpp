#include "app/backup_banco.h"
#include "app/cons_user.h"
#include "app/frm_backup.h"
#include "app/frm_home.h"
#include "app/libera_admin.h"
#include "app/log_viewer.h"
#include "app/login.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app/telas_programa.h"
#include "data/controller_utils.h"
#include "data/tdm.h"
#include "finance/dao_recebimentos.h"
#include "finance/frm_cc.h"
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_financeiro.h"
#include "finance/frm_fluxo_caixa_prc.h"
#include "finance/frm_mov_caixa.h"
#include "finance/frm_rec_avulso.h"
#include "fiscaltables/frm_cad_cfop.h"
#include "fiscaltables/frm_cad_ncm.h"
#include "fiscaltables/frm_fiscal_ibscbs.h"
#include "fiscaltables/frm_fiscal_nbs.h"
#include "fiscaltables/frm_param_nf.h"
#include "fiscaltables/tela_comum.h"
#include "host/familia_pos_printer.h"
#include "platform/base/alocador.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/crypto/token.h"
#include "platform/ui/aplicacao.h"
#include "platform/ui/crypto_select_dialog.h"
#include "platform/ui/dialogs_qt.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/main_form.h"
#include "platform/ui/report_print.h"
#include "registers/frm_cad_emp.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_produto.h"
#include "registers/frm_selecao.h"
#include "sales/alt_vcto_venda.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_cons_venda_fiscal.h"
#include "sales/frm_mesas.h"
#include "sales/frm_venda.h"
#include "sales/venda_email.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <sys/stat.h>

int main(int argc, char** argv) {
    ManterMemoriaDoAlocador();
    // What the program writes (saved documents, PDFs, settings, logs) holds customer data: its files and
    // folders are for the account that runs it only.
    ::umask(077);
    // Qt's own start-up reports (font substitutions, the display's quirks) are not for the operator's
    // terminal; QT_LOGGING_RULES still turns them on for support.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.fonts.warning=false\n"
                                                        "qt.qpa.xcb.warning=false"));
    talvex::ui::DatasDoSistemaEmPortugues();
    // Its notify is where an error that no screen caught ends: shown, rolled back, and the program goes on.
    talvex::ui::TAplicacao app(argc, argv);
    // Qt's painter splits a large fill or image conversion over the global thread pool, one thread per core,
    // and each of those threads keeps a stack and an allocator arena of its own while it waits for more: the
    // main window's first paint started ten of them. Two are plenty for the program's windows; the program
    // itself runs nothing on that pool.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(2, QThread::idealThreadCount()));

    // Screens show numbers and dates the Brazilian way, whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication::setApplicationName(Startup::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(TALVEX_VERSAO));
    // The layers below the screens are headless: the program brings the dialogs, the Enter key that moves
    // to the next control and the main window's quit-on-close.
    SetDialogProvider(std::make_shared<QtDialogProvider>());
    const auto falha = [](const QString& texto) {
        ApplicationMessageBox(texto, Startup::ApplicationTitle(), MB_OK | MB_ICONERROR);
        return 1;
    };

    const QString iniPath = Startup::IniPathForExecutable(QCoreApplication::applicationFilePath());
    const QString configuracao = Startup::CheckConfiguration(iniPath);
    if (!configuracao.isEmpty())
        return falha(configuracao);
    {
        TIniFile ini(iniPath);
        Startup::ApplyVisualStyle(
            ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("VCLSTYLE"), QStringLiteral("Windows")));
        // The local installation's own cluster comes up with the program.
        const QString servidorLocal = Startup::StartLocalServer(ini);
        if (!servidorLocal.isEmpty())
            return falha(servidorLocal);
    }
    talvex::ui::EnterMovesFocus enterMovesFocus;
    TControllerUtils::OnMainFormChanged = talvex::ui::PassQuitOnClose;
    talvex::ui::InstallPrinterNames();

    // Certificate choice and token PINs go through the program's dialogs; the PKCS#11 module of the
    // installation's token reader is a setting (empty: no hardware tokens).
    InstallCryptoDialogs();
    talvex::crypto::TokenSession::setModulePath(TIniFile(iniPath).ReadString(
        QStringLiteral("CERTIFICADO"), QStringLiteral("MODULO_PKCS11"), QString()));

    // Every connection of this run carries its name, so that a restore can tell other workstations apart.
    talvex::app::TBackupBanco::InstalarNomeAplicacao();
    Tdm dataModule(iniPath);
    talvex::host::ComponentHost componentesDaExecucao;
    Startup::ServiceLogin servico;
    if (const QString erro = Startup::LoadServiceLogin(*dataModule.Ini, iniPath, servico); !erro.isEmpty())
        return falha(erro);
    dataModule.LoginServico = {servico.User, servico.Password};

    // Screens of the menu, by the class names its actions open, and the hooks between them.
    talvex::app::InstalarTelasDoPrograma(dataModule);

    // The login window is freed by the main window when that closes, or here when no login happened. It
    // reaches the server once it is on screen; when it cannot, it says so and ends the run (exit code 1).
    auto* login = new Tfrmlogin(dataModule);
    QPointer<Tfrmlogin> guarda(login);
    login->show();
    const int resultado = app.exec();
    // A sale e-mail still being sent reports into this application: let it end first.
    talvex::sales::TSendMailThread::AguardarEnvios();
    delete frmprincipal;
    delete guarda.data();
    return resultado;
}
