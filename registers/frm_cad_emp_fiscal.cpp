/*
 * Builds the settings pages from the table given by ChavesConfig and moves values between their
 * fields and Config. paginaConfig makes one field per table row and keeps it in CamposConfig by
 * setting id; mostrarConfig and lerCampos walk the same table to fill and read those fields, so
 * the pages must exist before settings are loaded or saved. Loading also refreshes the NFS-e
 * warnings, which depend on the company's city. Saving collects the fields, checks the certificate
 * and then writes, with a callback that updates the page and the components after a step.
 */
#include "registers/frm_cad_emp.h"

#include "data/tdm.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "host/component_host.h"
#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"
#include "registers/empresa_config.h"
#include "registers/empresa_dados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::registers::ChaveConfig;
using talvex::registers::ChavesConfig;
using talvex::registers::FormaConfig;
using talvex::registers::SeletorConfig;

namespace {

// "NFSe.LayoutNFSe" becomes "NFSe_LayoutNFSe", used as the field's object name and, after "btn",
// as that of its chooser button.
QString nomeCampoCfg(const QString& id) {
    QString n = id;
    n.replace(QLatin1Char('.'), QLatin1Char('_'));
    return n;
}

// Opens the chooser of a text setting; a cancelled one leaves the field as it was.
void escolherCfg(QLineEdit* campo, SeletorConfig seletor) {
    const QString pastaApp = QCoreApplication::applicationDirPath();
    // The dialogs work on a copy, so the field is touched only after one is confirmed.
    QString escolha = campo->text();
    switch (seletor) {
    case SeletorConfig::Pasta: {
        // An empty field starts the search in the program's folder; otherwise it starts from the
        // folder already entered.
        QString pasta = escolha.isEmpty() ? pastaApp : escolha;
        if (SelectDirectory(QStringLiteral("Selecione uma pasta"), QString(), pasta))
            campo->setText(pasta);
        return;
    }
    case SeletorConfig::Fr3:
        if (PromptForOpenFile(escolha,
                              QStringLiteral("Arquivos FR3 (*.fr3)|*.fr3|Todos os Arquivos (*.*)|*.*"),
                              pastaApp, QStringLiteral("*.fr3"), QStringLiteral("Selecione o FastFile")))
            campo->setText(escolha);
        return;
    case SeletorConfig::LogoBmp:
        if (PromptForOpenFile(escolha,
                              QStringLiteral("Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*"),
                              pastaApp, QStringLiteral("*.bmp"), QStringLiteral("Selecione o Logo")))
            campo->setText(escolha);
        return;
    case SeletorConfig::LogoImagem:
        if (PromptForOpenFile(
                escolha,
                QStringLiteral("Arquivos BMP (*.bmp)|*.bmp|Arquivos JPG (*.jpg)|*.jpg|Arquivos PNG "
                               "(*.png)|*.png|Todos os Arquivos (*.*)|*.*"),
                pastaApp, QStringLiteral("*.bmp"), QStringLiteral("Selecione o Logo")))
            campo->setText(escolha);
        return;
    case SeletorConfig::Pfx:
        if (PromptForOpenFile(escolha,
                              QStringLiteral("Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*"),
                              pastaApp, QStringLiteral("*.pfx"), QStringLiteral("Selecione o Certificado")))
            campo->setText(escolha);
        return;
    // paginaConfig makes no button for such a setting; the case keeps the switch complete.
    case SeletorConfig::Nenhum:
        return;
    }
}

} // namespace

// Turns the table rows of one page into widgets. Adding a setting to the table is enough for it to
// appear, load and save, provided its form is one of those handled in the switch.
QWidget* TfrmCadEmp::paginaConfig(const QString& pagina) {
    // Inner pages in the order of the settings table; a page without inner pages is one form. (A page taken
    // out of a tab widget stays hidden wherever it goes next, so the form is never put in one.)
    bool comAbas = false;
    // A first pass over the table, because the kind of container has to be known before the first
    // field is made: a single row with an inner page is enough for tabs.
    for (const ChaveConfig& c : ChavesConfig())
        comAbas = comAbas || (c.Pagina == pagina && !c.Aba.isEmpty());
    QTabWidget* abas = nullptr;
    QWidget* simples = nullptr;
    if (comAbas) {
        abas = new QTabWidget;
        abas->setObjectName(QStringLiteral("PageControl") + pagina);
    } else {
        simples = new QWidget;
    }
    QHash<QString, QFormLayout*> forms;
    QFormLayout* unico = nullptr;
    for (const ChaveConfig& c : ChavesConfig()) {
        if (c.Pagina != pagina)
            continue;
        // f is a reference to the stored pointer, so creating the form below also records it for
        // the following rows. forms[c.Aba] adds a null entry the first time an inner page is met,
        // which is what the next test looks for.
        QFormLayout*& f = c.Aba.isEmpty() ? unico : forms[c.Aba];
        if (!f) {
            if (simples) {
                f = new QFormLayout(simples);
            } else {
                auto* w = new QWidget;
                f = new QFormLayout(w);
                // In a page with tabs, rows that name no inner page share one tab titled with the
                // page's own name.
                abas->addTab(w, c.Aba.isEmpty() ? pagina : c.Aba);
            }
        }
        QWidget* campo = nullptr;
        QWidget* linha = nullptr;
        switch (c.Forma) {
        case FormaConfig::Booleano:
            // A check box carries its own text, so its row has an empty label and is added here;
            // the other forms get theirs after the switch.
            campo = new QCheckBox(c.Rotulo);
            f->addRow(QString(), campo);
            break;
        case FormaConfig::Lista:
        case FormaConfig::Estado: {
            auto* b = new QComboBox;
            // Shown in words; the setting keeps the option's position.
            for (const QString& opcao : talvex::registers::ListaConfig(
                     c.Forma == FormaConfig::Estado ? QStringLiteral("Estados") : c.Lista))
                b->addItem(talvex::registers::TextoOpcaoConfig(opcao));
            campo = b;
            break;
        }
        case FormaConfig::Inteiro: {
            auto* s = new QSpinBox;
            // Time-outs start at 1000 and other integers at 0. The spin box clamps a loaded value,
            // so a time-out of 500 is shown, and later saved, as 1000.
            s->setRange(c.Chave.startsWith(QLatin1String("TimeOut")) ? 1000 : 0, 999999);
            if (c.Chave.startsWith(QLatin1String("TimeOut")))
                s->setSingleStep(10);
            campo = s;
            break;
        }
        case FormaConfig::Memo:
            campo = new QPlainTextEdit;
            break;
        case FormaConfig::Protegido: {
            auto* e = new QLineEdit;
            // Only the display is masked; text() still returns what was typed, which lerCampos
            // needs.
            e->setEchoMode(QLineEdit::Password);
            campo = e;
            break;
        }
        case FormaConfig::Texto:
        case FormaConfig::Decimal: {
            auto* e = new QLineEdit;
            campo = e;
            // With a chooser, the editor and its button share a row widget. campo stays the
            // editor, so the hash below points to the field that holds the value and not to the
            // row around it.
            if (c.Seletor != SeletorConfig::Nenhum) {
                linha = new QWidget;
                auto* h = new QHBoxLayout(linha);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(e);
                auto* b = new QToolButton;
                b->setText(QStringLiteral("..."));
                b->setObjectName(QStringLiteral("btn") + nomeCampoCfg(c.Id));
                h->addWidget(b);
                const SeletorConfig s = c.Seletor;
                // The editor and the kind of chooser are captured by value, since the loop's
                // variables are gone when the button is clicked.
                connect(b, &QToolButton::clicked, this, [e, s] { escolherCfg(e, s); });
            }
            break;
        }
        }
        campo->setObjectName(nomeCampoCfg(c.Id));
        if (c.Forma != FormaConfig::Booleano)
            f->addRow(c.Rotulo, linha ? linha : campo);
        // From here on the field is reached by its id; the same id on two pages would leave only
        // the later field connected to the settings.
        CamposConfig.insert(c.Id, campo);
    }
    if (forms.contains(QStringLiteral("E-mail"))) {
        // The external authorisation arrives with the communication services.
        auto* b = new QPushButton(QStringLiteral("Autenticação Externa"));
        // The page's name is part of the object name because more than one page can have an
        // "E-mail" tab.
        b->setObjectName(QStringLiteral("btnAutenticacao") + pagina);
        b->setEnabled(false);
        forms.value(QStringLiteral("E-mail"))->addRow(QString(), b);
    }
    if (simples)
        return simples;
    return abas;
}

// Puts the document pages in tabs, in the order of the list. "Mini Impressora", "TEF" and
// "SAT/NFCe" have builders of their own; the rest come from the settings table.
QWidget* TfrmCadEmp::paginaFiscal() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    PageControlFiscal = new QTabWidget;
    PageControlFiscal->setObjectName(QStringLiteral("PageControlFiscal"));
    for (const char* p : {"NFe", "NFSe", "CTe", "MDFe", "Proxy", "Mini Impressora", "TEF", "SAT/NFCe"}) {
        if (QString::fromUtf8(p) == QLatin1String("SAT/NFCe")) {
            PageControlFiscal->addTab(paginaSAT(), QString::fromUtf8(p));
            continue;
        }
        if (QString::fromUtf8(p) == QLatin1String("Mini Impressora")) {
            PageControlFiscal->addTab(paginaMiniImpressora(), QString::fromUtf8(p));
            continue;
        }
        if (QString::fromUtf8(p) == QLatin1String("TEF")) {
            PageControlFiscal->addTab(paginaTEF(), QString::fromUtf8(p));
            continue;
        }
        QWidget* pagina = paginaConfig(QString::fromLatin1(p));
        if (QString::fromLatin1(p) == QLatin1String("NFSe")) {
            // The NFS-e form is wrapped in a frame so that the warnings stay above it whichever
            // inner tab is open.
            auto* moldura = new QWidget;
            auto* mv = new QVBoxLayout(moldura);
            mv->setContentsMargins(0, 0, 0, 0);
            // A warning of the page, hidden until there is something to say.
            const auto aviso = [mv](const QString& nome) {
                auto* l = new QLabel;
                l->setObjectName(nome);
                l->setWordWrap(true);
                l->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
                l->setVisible(false);
                mv->addWidget(l);
                return l;
            };
            lblNFSeSemCriptografia = aviso(QStringLiteral("lblNFSeSemCriptografia"));
            lblNFSeEsquemas = aviso(QStringLiteral("lblNFSeEsquemas"));
            auto* semProvedor = new QHBoxLayout;
            lblNFSeSemProvedor = new QLabel;
            lblNFSeSemProvedor->setObjectName(QStringLiteral("lblNFSeSemProvedor"));
            lblNFSeSemProvedor->setWordWrap(true);
            lblNFSeSemProvedor->setStyleSheet(QStringLiteral("color: #804000; font-weight: bold;"));
            lblNFSeSemProvedor->setVisible(false);
            btnNFSeLeiauteNacional = new QPushButton(QStringLiteral("Emitir pelo leiaute nacional"));
            btnNFSeLeiauteNacional->setObjectName(QStringLiteral("btnNFSeLeiauteNacional"));
            btnNFSeLeiauteNacional->setVisible(false);
            connect(btnNFSeLeiauteNacional, &QPushButton::clicked, this,
                    [this] { EscolherLeiauteNacional(); });
            // The stretch gives the wrapped text the free width and leaves the button at its
            // natural size.
            semProvedor->addWidget(lblNFSeSemProvedor, 1);
            semProvedor->addWidget(btnNFSeLeiauteNacional);
            mv->addLayout(semProvedor);
            mv->addWidget(pagina);
            pagina = moldura;
        }
        if (QString::fromLatin1(p) == QLatin1String("Proxy")) {
            auto* g = new QGroupBox(QStringLiteral("Proxy"));
            auto* gv = new QVBoxLayout(g);
            gv->addWidget(pagina);
            pagina = g;
        }
        PageControlFiscal->addTab(pagina, QString::fromLatin1(p));
    }
    v->addWidget(PageControlFiscal);
    // Connected after the loop because the layout field exists only once the NFSe page is built.
    // The signal also fires when code changes the selection, so loading the settings updates the
    // warning as well.
    if (auto* layout = qobject_cast<QComboBox*>(CamposConfig.value(QStringLiteral("NFSe.LayoutNFSe"))))
        connect(layout, &QComboBox::currentIndexChanged, this, [this] { AvisoNFSeSemProvedor(); });
    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"));
    btnSalvarConfig->setObjectName(QStringLiteral("btnSalvarConfig"));
    v->addWidget(btnSalvarConfig);
    connect(btnSalvarConfig, &QPushButton::clicked, this, [this] { SalvarConfiguracoes(); });
    return w;
}

// Its save button does the same as the one on the fiscal page: every page's settings are written,
// not just the certificate's.
QWidget* TfrmCadEmp::paginaCertificado() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addWidget(paginaConfig(QStringLiteral("Certificado Digital")));
    btnBuscarCertificado = new QPushButton(QStringLiteral("..."));
    btnBuscarCertificado->setObjectName(QStringLiteral("btnBuscarCertificado"));
    btnBuscarCertificado->setToolTip(QStringLiteral("Buscar Certificado"));
    v->addWidget(btnBuscarCertificado);
    btnSalvarConfigCert = new QPushButton(QStringLiteral("Salvar Configurações"));
    btnSalvarConfigCert->setObjectName(QStringLiteral("btnSalvarConfigCert"));
    v->addWidget(btnSalvarConfigCert);
    v->addStretch();
    connect(btnSalvarConfigCert, &QPushButton::clicked, this, [this] { SalvarConfiguracoes(); });
    connect(btnBuscarCertificado, &QPushButton::clicked, this, &TfrmCadEmp::BuscarCertificado);
    return w;
}

// Copies settings from Config to the fields. An empty etapa shows all of them; a name such as
// "Certificado" limits it to that step, so edits on other pages are left alone.
void TfrmCadEmp::mostrarConfig(const QString& etapa) {
    for (const ChaveConfig& c : ChavesConfig()) {
        if (!etapa.isEmpty() && c.Etapa != etapa)
            continue;
        QWidget* w = CamposConfig.value(c.Id);
        // The table may hold settings for which no field was made; they are passed over here and
        // in lerCampos.
        if (!w)
            continue;
        const QVariant v = Config->Valor(c.Id);
        if (auto* b = qobject_cast<QCheckBox*>(w)) {
            b->setChecked(v.toBool());
        } else if (auto* l = qobject_cast<QComboBox*>(w)) {
            // A position outside the list shows no choice.
            const int i = c.Forma == FormaConfig::Estado ? l->findText(v.toString()) : v.toInt();
            // A state is stored by its text and looked up in the list, other lists by position.
            // With 5 options, a stored 7 gives -1, and so does a state that is not found.
            l->setCurrentIndex(i >= 0 && i < l->count() ? i : -1);
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            s->setValue(v.toInt());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setPlainText(v.toString());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(c.Forma == FormaConfig::Decimal ? QString::number(v.toDouble()) : v.toString());
        }
    }
}

// The reverse of mostrarConfig: every field goes to Config, in memory only. The two must treat
// each form alike, or a value would change by being loaded and saved.
void TfrmCadEmp::lerCampos() {
    for (const ChaveConfig& c : ChavesConfig()) {
        QWidget* w = CamposConfig.value(c.Id);
        if (!w)
            continue;
        if (auto* b = qobject_cast<QCheckBox*>(w))
            Config->SetValor(c.Id, b->isChecked());
        else if (auto* l = qobject_cast<QComboBox*>(w))
            Config->SetValor(c.Id, c.Forma == FormaConfig::Estado ? QVariant(l->currentText())
                                                                  : QVariant(l->currentIndex()));
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            Config->SetValor(c.Id, s->value());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            Config->SetValor(c.Id, m->toPlainText());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            Config->SetValor(c.Id,
                             c.Forma == FormaConfig::Decimal
                                 ? QVariant(e->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                                 : QVariant(e->text()));
    }
}

void TfrmCadEmp::AvisoNFSeSemCriptografia() {
    if (!lblNFSeSemCriptografia)
        return;
    // The company's dataset may not be open yet. A closed one, a missing field and a null value
    // all lead to city 0.
    TField* f = Dados && Dados->Empresa().Active() ? Dados->Empresa().FindField(QStringLiteral("CODCIDADE"))
                                                   : nullptr;
    const int cidade = f && !f->IsNull() ? f->AsInteger() : 0;
    const QStringList http =
        talvex::nfse::EnderecosHttpDaCidade(talvex::nfse::TabelaCidadesDoPrograma(), cidade);
    // The text is set on every call, also to nothing, so a change of city does not leave the
    // former city's addresses in a hidden label.
    lblNFSeSemCriptografia->setText(
        http.isEmpty() ? QString()
                       : QStringLiteral("Atenção: o serviço NFS-e desta cidade não é criptografado (http). "
                                        "Usuário, senha e dados das notas seguem sem proteção até a "
                                        "prefeitura: %1")
                             .arg(http.join(QStringLiteral(", "))));
    lblNFSeSemCriptografia->setVisible(!http.isEmpty());
    // The same moments say what the schema package of the city's provider cannot do.
    if (lblNFSeEsquemas) {
        const QString aviso = TRUVeNFSeXProviderManager::AvisoEsquemasDaCidade(cidade);
        lblNFSeEsquemas->setText(aviso.isEmpty() ? QString() : QStringLiteral("Atenção: ") + aviso);
        lblNFSeEsquemas->setVisible(!aviso.isEmpty());
    }
}

void TfrmCadEmp::AvisoNFSeSemProvedor() {
    if (!lblNFSeSemProvedor)
        return;
    TField* f = Dados && Dados->Empresa().Active() ? Dados->Empresa().FindField(QStringLiteral("CODCIDADE"))
                                                   : nullptr;
    const int cidade = f && !f->IsNull() ? f->AsInteger() : 0;
    const talvex::nfse::TabelaCidades& t = talvex::nfse::TabelaCidadesDoPrograma();
    const QString secao = QString::number(cidade);
    // Three things must hold: a known city, a section for it in the table, and a blank provider
    // there. A city that the table does not have at all gives no warning, since nothing is known
    // about it.
    const bool semProvedor = cidade > 0 && t.SectionExists(secao) &&
                             t.ReadString(secao, QStringLiteral("Provedor")).trimmed().isEmpty();
    auto* layout = qobject_cast<QComboBox*>(CamposConfig.value(QStringLiteral("NFSe.LayoutNFSe")));
    // Position 0 is not a national layout and -1 is no choice; any later position counts as
    // national.
    const bool nacional = layout && layout->currentIndex() > 0;
    lblNFSeSemProvedor->setText(
        !semProvedor ? QString()
        : nacional
            ? QStringLiteral("%1/%2 não tem provedor municipal de NFS-e na tabela de cidades do programa: a "
                             "NFS-e desta empresa é emitida pelo leiaute nacional escolhido em \"Layout da "
                             "NFS-e\", na API nacional da NFS-e.")
                  .arg(t.ReadString(secao, QStringLiteral("Nome")), t.ReadString(secao, QStringLiteral("UF")))
            : QStringLiteral(
                  "%1/%2 não tem provedor municipal de NFS-e na tabela de cidades do programa. "
                  "Emita pelo leiaute nacional, na API nacional da NFS-e: clique em \"Emitir pelo "
                  "leiaute nacional\" (ou escolha o leiaute nacional em \"Layout da NFS-e\") e salve "
                  "as configurações.")
                  .arg(t.ReadString(secao, QStringLiteral("Nome")),
                       t.ReadString(secao, QStringLiteral("UF"))));
    // Once a national layout is chosen the label stays, with a text that confirms it, and only the
    // button goes away.
    lblNFSeSemProvedor->setVisible(semProvedor);
    btnNFSeLeiauteNacional->setVisible(semProvedor && !nacional);
}

// Changes the field alone; the choice reaches the ini file with the next save, as the warning's
// text tells the user.
void TfrmCadEmp::EscolherLeiauteNacional() {
    auto* layout = qobject_cast<QComboBox*>(CamposConfig.value(QStringLiteral("NFSe.LayoutNFSe")));
    if (!layout)
        return;
    // The newest national layout, the last of the list.
    layout->setCurrentIndex(layout->count() - 1);
    // If the last layout was already selected, setCurrentIndex emits no signal, so the warning is
    // refreshed directly.
    AvisoNFSeSemProvedor();
}

// The order matters: the fields are filled from what Carregar has read, the provider warning reads
// the layout field just filled, and carregarSerial takes its parameters from the loaded Config.
void TfrmCadEmp::CarregarConfiguracoes() {
    Config->Carregar();
    mostrarConfig(QString());
    AvisoNFSeSemCriptografia();
    AvisoNFSeSemProvedor();
    mostrarSAT();
    carregarSerial();
}

// Gathers everything into Config first, then checks and writes. It returns false, with the reason
// shown, when the check or the writing throws an ERUVeException, and the success message is then
// left out.
bool TfrmCadEmp::SalvarConfiguracoes() {
    lerCampos();
    // Runs beside lerCampos for the SAT fields that the generic reading does not cover.
    lerSAT();
    gravarSerial();
    // The certificate page shows what the file now holds.
    Config->AposEtapa = [this](const QString& etapa) {
        if (etapa == QLatin1String("Certificado")) {
            // Only this step is read back and shown again; refilling the other pages has no
            // purpose, as their fields are the source of this save.
            Config->CarregarEtapa(etapa);
            mostrarConfig(etapa);
        }
        // The components of the step work with the saved settings from now on.
        if (componentes && Dados->Modulo().Ini) {
            // Caught inside the callback so that a component that rejects its settings is reported
            // without breaking off Config->Gravar; the remaining steps are still written.
            try {
                componentes->AposEtapa(
                    etapa, talvex::host::ContextoDe(*Dados->Modulo().Ini, *Dados->Modulo().ZQEmpresa));
            } catch (const ERUVeException& e) {
                ShowMessage(e.Message());
            }
        }
    };
    try {
        // A certificate its password does not open is refused before anything is written: the first send
        // would otherwise fail after the document got its number.
        Config->ConferirCertificado();
        gravarSAT(); // first, so the components set up after each step take it
        Config->Gravar();
    } catch (const ERUVeException& e) {
        // The fields are not reset, so the user can correct the value and save again without
        // retyping the rest.
        ShowMessage(e.Message());
        return false;
    }
    ShowMessage(QStringLiteral("Configurações efetuadas com sucesso!"));
    return true;
}

// Lets the user pick a certificate through the Windows cryptography library and puts its serial
// number in the field. Nothing is saved until one of the save buttons is used.
void TfrmCadEmp::BuscarCertificado() {
    try {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
        const QString serie = ssl.SelecionarCertificado();
        // An empty serial number means no certificate was chosen, and the one already in the field
        // is kept.
        if (!serie.isEmpty())
            if (auto* e =
                    qobject_cast<QLineEdit*>(CamposConfig.value(QStringLiteral("Certificado.NumSerie"))))
                e->setText(serie);
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}
