// The company register's "SAT/NFCe" page: "Geral", "Rede", "Impressão" and "Ativação". The widgets are bound
// to the settings by id; what they do to the SAT driver and the device commands are PaginaSATDados.
#include "registers/frm_cad_emp.h"

#include "data/tdm.h"
#include "host/component_host.h"
#include "host/familia_sat.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "registers/empresa_config.h"
#include "registers/empresa_sat.h"
#include "registers/frm_cad_emp_campos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns a settings id into a widget object name by changing each dot to an underscore, so
// "SAT.Modelo" becomes "SAT_Modelo". The hash key in registrarCampo keeps the dot; only the object
// name changes.
QString nomeSAT(const QString& id) {
    QString n = id;
    n.replace(QLatin1Char('.'), QLatin1Char('_'));
    return n;
}

// A settings field under its id, named after it.
QWidget* registrarCampo(QHash<QString, QWidget*>& campos, const char* id, QWidget* campo) {
    const QString i = QString::fromLatin1(id);
    campo->setObjectName(nomeSAT(i));
    // A second field under the same id would replace the first in the hash, so an id may be
    // registered once only. The hash holds plain pointers; the widget belongs to the layout or
    // parent it is put in. Returning the same pointer lets callers register and place a field in
    // one expression.
    campos.insert(i, campo);
    return campo;
}

// Radio buttons that stand for a stored list position: the hidden list is what the settings read and write.
QComboBox* radiosDaLista(QWidget* dono, const QList<QRadioButton*>& radios) {
    auto* lista = new QComboBox(dono);
    lista->hide();
    // The button ids are the list positions, so the order of the radios is the stored value: in
    // {"DHCP", "PPPoE", "IPFIX"}, position 2 is "IPFIX".
    auto* grupo = new QButtonGroup(dono);
    for (int i = 0; i < radios.size(); ++i) {
        lista->addItem(radios[i]->text());
        grupo->addButton(radios[i], i);
    }
    // A change of choice toggles two buttons, and only the one that becomes checked may move the
    // list. Going from radio 0 to radio 2 gives (0, false), which is ignored, and (2, true), which
    // sets index 2.
    QObject::connect(grupo, &QButtonGroup::idToggled, lista, [lista](int id, bool marcado) {
        if (marcado)
            lista->setCurrentIndex(id);
    });
    // The way back, used when the settings set the list. The two connections don't chase each
    // other, because neither widget signals when it is given the state it already has. An index
    // without a button, such as -1, leaves the radios alone.
    QObject::connect(lista, &QComboBox::currentIndexChanged, grupo, [grupo](int i) {
        if (QAbstractButton* b = grupo->button(i))
            b->setChecked(true);
    });
    // Adding the first item has already made index 0 current, so this call may signal nothing;
    // that is why the first radio is also checked by hand. At least one radio is required, since
    // value(0) of an empty list is null.
    lista->setCurrentIndex(0);
    radios.value(0)->setChecked(true);
    return lista;
}

} // namespace

// Builds the driver page object on first need and returns the same one afterwards. Null means that
// the SAT family or the ini is absent; nothing is remembered then, so the next call tries again.
talvex::registers::PaginaSATDados* TfrmCadEmp::DadosSAT() {
    if (!m_sat) {
        auto* f = talvex::host::DaExecucao<talvex::host::FamiliaSAT>();
        const talvex::registers::ConsultasEmpresa& c = Dados->Modulo();
        if (!f || !c.Ini)
            return nullptr;
        // The CNPJ and the signature are read from the company row once, when the object is made,
        // and not on later calls.
        const TEmpresaComponentes e = EmpresaDaLinha(*c.ZQEmpresa);
        m_sat = std::make_unique<talvex::registers::PaginaSATDados>(
            *f, *c.Ini, talvex::registers::EmpresaSAT{e.CNPJ, e.AssinaturaSAT});
        // Log lines go to the memo of the "Ativação" tab, and are dropped while that memo is null.
        m_sat->OnMemo = [this](const QString& linha) {
            if (mmoLogSAT)
                mmoLogSAT->appendPlainText(linha);
        };
        m_sat->OnCodigoTrocado = [this](const QString& codigo) {
            // The page's field and the loaded settings take the new code, so a later save keeps it.
            if (auto* e = qobject_cast<QLineEdit*>(CamposConfig.value(QStringLiteral("SAT.CodigoAtivacao"))))
                e->setText(codigo);
            // The order matters little between field and settings, but both must change: with only
            // one of them updated, the old code could come back at the next load or save. The SAT
            // component is then configured again with a context made from the ini and the company
            // row.
            Config->SetValor(QStringLiteral("SAT.CodigoAtivacao"), codigo);
            if (componentes && Dados->Modulo().Ini)
                componentes->Configurar(
                    QStringLiteral("SAT"),
                    talvex::host::ContextoDe(*Dados->Modulo().Ini, *Dados->Modulo().ZQEmpresa));
        };
    }
    return m_sat.get();
}

// Common path for what the user starts on these pages: get the driver object, run the command,
// show an ERUVeException as a message. The command has finished when this returns, which is what
// allows callers to pass lambdas that capture their locals by reference.
void TfrmCadEmp::ComandoSAT(const std::function<void(talvex::registers::PaginaSATDados&)>& comando) {
    talvex::registers::PaginaSATDados* s = DadosSAT();
    if (!s) {
        MessageDlg(QStringLiteral("SAT não configurado nesta estação."), mtError, {mbOK});
        return;
    }
    // Only ERUVeException becomes a dialog here; an exception of another type goes on to the
    // caller.
    try {
        comando(*s);
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

// Builds the four tabs and joins them under PageControlSAT. Building also fills CamposConfig with
// the fields, so it has to run before the settings are shown through that hash.
QWidget* TfrmCadEmp::paginaSAT() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("PaginaSAT"));
    auto* v = new QVBoxLayout(w);
    PageControlSAT = new QTabWidget;
    PageControlSAT->setObjectName(QStringLiteral("PageControlSAT"));
    PageControlSAT->addTab(paginaSATGeral(), QStringLiteral("Geral"));
    PageControlSAT->addTab(paginaSATRede(), QStringLiteral("Rede"));
    PageControlSAT->addTab(paginaSATImpressao(), QStringLiteral("Impressão"));
    QWidget* ativacao = paginaSATAtivacao();
    PageControlSAT->addTab(ativacao, QStringLiteral("Ativação"));
    v->addWidget(PageControlSAT);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. Comparing the widget instead of a fixed index keeps this right if the tabs
    // are reordered. MostrarAtivacao runs at each entry to the tab, and without a driver the user
    // gets the message from ComandoSAT.
    connect(PageControlSAT, &QTabWidget::currentChanged, this, [this, ativacao](int i) {
        if (PageControlSAT->widget(i) == ativacao)
            ComandoSAT([](talvex::registers::PaginaSATDados& s) { s.MostrarAtivacao(); });
    });
    return w;
}

QWidget* TfrmCadEmp::paginaSATGeral() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    v->addLayout(f);
    auto registrar = [this](const char* id, QWidget* campo) {
        return registrarCampo(CamposConfig, id, campo);
    };
    auto* modelo = new QComboBox;
    // The position in this list is what DefinirModelo receives, for instance 2 for
    // "satDinamico_stdcall", so entries can't be reordered or inserted without changing what a
    // position means.
    modelo->addItems({QStringLiteral("satNenhum"), QStringLiteral("satDinamico_cdecl"),
                      QStringLiteral("satDinamico_stdcall"), QStringLiteral("mfe_Integrador_XML")});
    f->addRow(QStringLiteral("Modelo SAT:"), registrar("SAT.Modelo", modelo));
    // The activated signal comes from the user's choice only, so loading the settings into the
    // list doesn't command the driver. The list is then set to the index DefinirModelo returns,
    // which may differ from the one picked, and that doesn't fire activated again.
    connect(modelo, &QComboBox::activated, this, [this, modelo](int i) {
        ComandoSAT(
            [&](talvex::registers::PaginaSATDados& s) { modelo->setCurrentIndex(s.DefinirModelo(i)); });
    });

    auto* log = new QLineEdit;
    registrar("SAT.ArqLog", log);
    QToolButton* abrir = nullptr;
    f->addRow(QStringLiteral("Arq.Log:"), talvex::registers::CampoComReticencias(log, "btnArqLogSAT", abrir));
    // A blank name or an unset OnAbrirArquivo makes the click do nothing. ArquivoLog turns the
    // typed text into the name that is opened.
    connect(abrir, &QToolButton::clicked, this, [log] {
        if (!log->text().trimmed().isEmpty() && OnAbrirArquivo)
            OnAbrirArquivo(talvex::registers::PaginaSATDados::ArquivoLog(log->text()));
    });
    f->addRow(QStringLiteral("Nome DLL:"), registrar("SAT.NomeDLL", new QLineEdit));
    auto* codigo = new QLineEdit;
    // Password mode changes the display only; text() still gives the real code to whatever reads
    // the field.
    codigo->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Código de Ativação"), registrar("SAT.CodigoAtivacao", codigo));
    f->addRow(QStringLiteral("Cód.UF"), registrar("SAT.CodigoUF", new QLineEdit));
    auto* caixa = new QSpinBox;
    // The range also sets the starting value: a new spin box holds 0, which becomes 1 here. A
    // stored 0 would likewise show as 1, and 1200 as 999.
    caixa->setRange(1, 999);
    f->addRow(QStringLiteral("Num.Caixa"), registrar("SAT.NumeroCaixa", caixa));
    auto* pagina = new QSpinBox;
    // The upper limit has to include 65001, the code page that mostrarSAT treats as UTF8; a lower
    // limit would clamp it and lose the setting.
    pagina->setRange(0, 65001);
    auto* utf8 = new QCheckBox(QStringLiteral("UTF8"));
    utf8->setObjectName(QStringLiteral("chkUTF8SAT"));
    auto* linhaPagina = new QWidget;
    auto* hp = new QHBoxLayout(linhaPagina);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(registrar("SAT.PaginaDeCodigo", pagina));
    hp->addWidget(utf8);
    f->addRow(QStringLiteral("Pág.Código:"), linhaPagina);
    // Also while the settings load: the driver takes the stored code page (without a driver, nothing to do).
    connect(pagina, &QSpinBox::valueChanged, this, [this, utf8](int p) {
        // Goes to DadosSAT directly and not through ComandoSAT, so that a station without a driver
        // gets no message while its settings load. Setting the box from code emits no clicked
        // signal, so the handler below isn't started.
        if (talvex::registers::PaginaSATDados* s = DadosSAT())
            utf8->setChecked(s->DefinirPaginaDeCodigo(p));
    });
    // The box isn't a settings field itself; it works by changing the code page. A click calls
    // DefinirUTF8, the returned page goes into the spin box, and if that is a new value the
    // handler above passes it to DefinirPaginaDeCodigo and sets the box from the answer.
    connect(utf8, &QCheckBox::clicked, this, [this, pagina](bool marcado) {
        ComandoSAT([&](talvex::registers::PaginaSATDados& s) { pagina->setValue(s.DefinirUTF8(marcado)); });
    });
    // Not registered in CamposConfig: mostrarSAT and lerSAT find it by object name and convert
    // between its text and the stored number.
    auto* versao = new QLineEdit;
    versao->setObjectName(QStringLiteral("edtVersaoSAT"));
    f->addRow(QStringLiteral("Versão"), versao);
    // Runs at each keystroke, so DefinirVersao also sees half-typed text. The setText in
    // mostrarSAT doesn't emit textEdited and sends nothing to the driver.
    connect(versao, &QLineEdit::textEdited, this, [this](const QString& t) {
        ComandoSAT([&](talvex::registers::PaginaSATDados& s) { s.DefinirVersao(t); });
    });
    auto* ambiente = new QComboBox;
    ambiente->addItems({QStringLiteral("taProducao"), QStringLiteral("taHomologacao")});
    f->addRow(QStringLiteral("Ambiente"), registrar("SAT.Ambiente", ambiente));
    f->addRow(QString(), registrar("SAT.FormatarXML", new QCheckBox(QStringLiteral("Formatar XML"))));

    auto* nfce = new QGroupBox(QStringLiteral("NFCe - Nota Fiscal Consumidor Eletrônica"));
    auto* fn = new QFormLayout(nfce);
    fn->addRow(QString(), registrar("SAT.UtilizarNFCE", new QCheckBox(QStringLiteral("Utilizar NFCe"))));
    // The id decides where a value belongs, not the page it is on: these two are "Geral" settings
    // shown among the SAT ones.
    fn->addRow(QStringLiteral("Id CSC"), registrar("Geral.IdCSC", new QLineEdit));
    auto* csc = new QLineEdit;
    csc->setEchoMode(QLineEdit::Password);
    fn->addRow(QStringLiteral("CSC"), registrar("Geral.CSC", csc));
    v->addWidget(nfce);
    v->addStretch();
    return w;
}

QWidget* TfrmCadEmp::paginaSATRede() {
    auto* w = new QWidget;
    auto* grade = new QGridLayout(w);
    auto registrar = [this](const char* id, QWidget* campo) {
        return registrarCampo(CamposConfig, id, campo);
    };
    auto senha = [] {
        auto* e = new QLineEdit;
        e->setEchoMode(QLineEdit::Password);
        return e;
    };

    // Interface: cable or Wi-Fi.
    auto* tipoInter = new QGroupBox(QStringLiteral("Tipo Rede"));
    auto* hi = new QHBoxLayout(tipoInter);
    QList<QRadioButton*> inter{new QRadioButton(QStringLiteral("ETHE")),
                               new QRadioButton(QStringLiteral("WIFI"))};
    for (auto* r : inter)
        hi->addWidget(r);
    // Only the hidden list is registered. A stored 1 moves the list to 1, which checks the WIFI
    // radio, whose toggled signal then shows the Wi-Fi box.
    registrar("Rede.tipoInter", radiosDaLista(w, inter));
    auto* wifi = new QGroupBox(QStringLiteral("WiFi"));
    wifi->setObjectName(QStringLiteral("gbWiFiSAT"));
    auto* fw = new QFormLayout(wifi);
    fw->addRow(QStringLiteral("SSID:"), registrar("Rede.SSID", new QLineEdit));
    auto* seg = new QComboBox;
    seg->addItems({QStringLiteral("NONE"), QStringLiteral("WEP"), QStringLiteral("WPA-PERSONAL"),
                   QStringLiteral("WPA-ENTERPRISE")});
    fw->addRow(QStringLiteral("Seg:"), registrar("Rede.seg", seg));
    fw->addRow(QStringLiteral("Senha"), registrar("Rede.codigo", senha()));
    // Hidden by hand to match the first radio, which was checked before this connection exists and
    // so sends it no signal.
    wifi->setVisible(false);
    connect(inter[1], &QRadioButton::toggled, wifi, &QWidget::setVisible);

    // Addressing: DHCP, PPPoE or fixed.
    auto* tipoLan = new QGroupBox(QStringLiteral("Tipo Rede"));
    auto* hl = new QHBoxLayout(tipoLan);
    QList<QRadioButton*> lan{new QRadioButton(QStringLiteral("DHCP")),
                             new QRadioButton(QStringLiteral("PPPoE")),
                             new QRadioButton(QStringLiteral("IPFIX"))};
    for (auto* r : lan)
        hl->addWidget(r);
    registrar("Rede.tipoLan", radiosDaLista(w, lan));
    auto* pppoe = new QGroupBox(QStringLiteral("PPPoE"));
    pppoe->setObjectName(QStringLiteral("gbPPPoESAT"));
    auto* fp = new QFormLayout(pppoe);
    fp->addRow(QStringLiteral("Usuario"), registrar("Rede.usuario", new QLineEdit));
    fp->addRow(QStringLiteral("Senha"), registrar("Rede.senha", senha()));
    auto* ipfix = new QGroupBox(QStringLiteral("IPFIX"));
    ipfix->setObjectName(QStringLiteral("gbIPFIXSAT"));
    auto* fi = new QFormLayout(ipfix);
    fi->addRow(QStringLiteral("IP"), registrar("Rede.lanIP", new QLineEdit));
    fi->addRow(QStringLiteral("Mask"), registrar("Rede.lanMask", new QLineEdit));
    fi->addRow(QStringLiteral("Gateway"), registrar("Rede.lanGW", new QLineEdit));
    fi->addRow(QStringLiteral("DNS1"), registrar("Rede.lanDNS1", new QLineEdit));
    fi->addRow(QStringLiteral("DNS2"), registrar("Rede.lanDNS2", new QLineEdit));
    pppoe->setVisible(false);
    ipfix->setVisible(false);
    // The group is exclusive, so moving from PPPoE to IPFIX toggles the first off and the second
    // on, and one box replaces the other. DHCP, position 0, has no box and leaves both hidden. The
    // indexes here depend on the order of the list above.
    connect(lan[1], &QRadioButton::toggled, pppoe, &QWidget::setVisible);
    connect(lan[2], &QRadioButton::toggled, ipfix, &QWidget::setVisible);

    auto* proxy = new QGroupBox(QStringLiteral("Proxy"));
    auto* fx = new QFormLayout(proxy);
    auto* modo = new QComboBox;
    modo->addItems({QStringLiteral("0= Não usa proxy"), QStringLiteral("1= Proxy com configuração"),
                    QStringLiteral("2= Proxy transparente")});
    fx->addRow(QString(), registrar("Rede.proxy", modo));
    auto* porta = new QSpinBox;
    porta->setRange(0, 65535);
    // Fields and captions are paired by position, so a field added here needs a caption at the
    // same place in rotulos; the loop runs over the fields and would otherwise read past the end
    // of the captions.
    QList<QWidget*> camposProxy{
        registrar("Rede.proxy_ip", new QLineEdit), registrar("Rede.proxy_porta", porta),
        registrar("Rede.proxy_user", new QLineEdit), registrar("Rede.proxy_senha", senha())};
    const char* rotulos[] = {"IP", "Porta", "Usuario", "Senha"};
    for (int i = 0; i < camposProxy.size(); ++i) {
        fx->addRow(QString::fromLatin1(rotulos[i]), camposProxy[i]);
        camposProxy[i]->setEnabled(false);
    }
    // Uses currentIndexChanged, not activated, so the fields also follow a mode that comes from
    // the settings. Modes 1 and 2 enable them; 0 disables them, which is also the state they start
    // in.
    connect(modo, &QComboBox::currentIndexChanged, this, [camposProxy](int i) {
        for (QWidget* c : camposProxy)
            c->setEnabled(i > 0);
    });

    grade->addWidget(tipoInter, 0, 0);
    grade->addWidget(wifi, 1, 0);
    grade->addWidget(tipoLan, 0, 1);
    grade->addWidget(pppoe, 1, 1);
    grade->addWidget(ipfix, 2, 1);
    // Spans the three rows used by the column beside it, and the empty row 3 takes the spare
    // height so the boxes stay at the top.
    grade->addWidget(proxy, 0, 2, 3, 1);
    grade->setRowStretch(3, 1);
    return w;
}

QWidget* TfrmCadEmp::paginaSATImpressao() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto registrar = [this](const char* id, QWidget* campo) {
        return registrarCampo(CamposConfig, id, campo);
    };
    auto* fortes = new QGroupBox(QStringLiteral("Fortes"));
    auto* ff = new QFormLayout(fortes);
    // Writing out std::pair on the first entry is enough to give the other braced entries their
    // type; without it the loop wouldn't compile.
    for (auto [id, rotulo] : {std::pair{"Fortes.Largura", "Largura"},
                              {"Fortes.MargemTopo", "Topo"},
                              {"Fortes.MargemFundo", "Fundo"},
                              {"Fortes.MargemEsquerda", "Esquerda"},
                              {"Fortes.MargemDireita", "Direita"}}) {
        auto* s = new QSpinBox;
        s->setRange(0, 9999);
        ff->addRow(QString::fromLatin1(rotulo), registrar(id, s));
    }
    // The chosen printer's name, shown as a caption.
    auto* nome = new QLineEdit;
    nome->setReadOnly(true);
    nome->setFrame(false);
    ff->addRow(QString(), registrar("Printer.Name", nome));
    auto* definir = new QPushButton(QStringLiteral("Definir Impressora"));
    definir->setObjectName(QStringLiteral("btnDefinirImpressoraSAT"));
    ff->addRow(QString(), definir);
    ff->addRow(QString(), registrar("Fortes.Preview", new QCheckBox(QStringLiteral("Preview"))));
    // The dialog works on a copy of the name, so the field keeps the old printer unless
    // PromptForPrinter returns true. Being read-only only stops typing; the field is registered
    // and its text is read like the others.
    connect(definir, &QPushButton::clicked, this, [nome] {
        QString impressora = nome->text();
        if (PromptForPrinter(impressora))
            nome->setText(impressora);
    });
    h->addWidget(fortes);

    auto* opcoes = new QWidget;
    auto* v = new QVBoxLayout(opcoes);
    for (auto [id, rotulo] : {std::pair{"Printer.LogoLateral", "Logo Lateral"},
                              {"Printer.QRCodeLateral", "QRCode Lateral"},
                              {"EscPos.ImprimirChaveUmaLinha", "Chave em 1 linha"},
                              {"Printer.ImprimeDescAcres", "Imprime Desc/Acres"},
                              {"Printer.ImprimirItemUmaLinha", "Imprimir Item em 1 Linha"}})
        v->addWidget(registrar(id, new QCheckBox(QString::fromUtf8(rotulo))));
    // The two radios exclude each other because they share a parent, without a button group.
    // Another radio button placed in the same widget would join them.
    auto* escPos = new QRadioButton(QStringLiteral("Usar EscPOS"));
    escPos->setObjectName(QStringLiteral("rbEscPosSAT"));
    auto* usarFortes = new QRadioButton(QStringLiteral("Usar Fortes"));
    usarFortes->setObjectName(QStringLiteral("rbFortesSAT"));
    v->addWidget(escPos);
    v->addWidget(usarFortes);
    // "Usar Fortes" is what the settings keep; the two choices exclude each other.
    auto* guardado = new QCheckBox(w);
    guardado->hide();
    registrar("Fortes.UsarFortes", guardado);
    // Carries a loaded value from the hidden box to the radios. The box starts unchecked and a
    // stored false toggles nothing, hence the explicit check of "Usar EscPOS" below.
    connect(guardado, &QCheckBox::toggled, this,
            [escPos, usarFortes](bool f) { (f ? usarFortes : escPos)->setChecked(true); });
    escPos->setChecked(true);
    for (auto* r : {escPos, usarFortes})
        connect(r, &QRadioButton::clicked, this, [this, guardado, usarFortes] {
            // Runs on the user's click only, so loading never switches the driver. The hidden box
            // is updated first and the driver told afterwards, so the choice is kept in the page
            // even if the command fails.
            guardado->setChecked(usarFortes->isChecked());
            ComandoSAT([&](talvex::registers::PaginaSATDados& s) { s.UsarEscPOS(!usarFortes->isChecked()); });
        });
    v->addWidget(registrar("SAT.ImprimirEmissao", new QCheckBox(QStringLiteral("Imprimir ao Emitir CFe"))));
    v->addWidget(registrar("SAT.Imprimir2vias", new QCheckBox(QStringLiteral("Imprimir 2 vias"))));
    v->addStretch();
    h->addWidget(opcoes);
    h->addStretch();
    return w;
}

QWidget* TfrmCadEmp::paginaSATAtivacao() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    mmoLogSAT = new QPlainTextEdit;
    mmoLogSAT->setObjectName(QStringLiteral("mmoLogSAT"));
    mmoLogSAT->setReadOnly(true);
    h->addWidget(mmoLogSAT, 1);
    auto* botoes = new QGridLayout;
    using Comando = void (talvex::registers::PaginaSATDados::*)();
    // One row per button: caption and member function, all without arguments or result. A new
    // command needs only a new row, but the position gives both the object name and the grid cell,
    // so inserting one renames the buttons after it.
    const std::pair<const char*, Comando> comandos[] = {
        {"Ativar", &talvex::registers::PaginaSATDados::Ativar},
        {"Comunicar Certificado", &talvex::registers::PaginaSATDados::ComunicarCertificado},
        {"Associar Assinatura", &talvex::registers::PaginaSATDados::AssociarAssinatura},
        {"Bloquear SAT", &talvex::registers::PaginaSATDados::BloquearSAT},
        {"Desbloquear SAT", &talvex::registers::PaginaSATDados::DesbloquearSAT},
        {"Trocar Código de Ativação", &talvex::registers::PaginaSATDados::TrocarCodigoDeAtivacao},
        {"Consultar Status Operacional", &talvex::registers::PaginaSATDados::ConsultarStatusOperacional},
        {"Consultar SAT", &talvex::registers::PaginaSATDados::ConsultarSAT},
        {"Consultar Número Sessão", &talvex::registers::PaginaSATDados::ConsultarNumeroSessao},
        {"Atualizar Software SAT", &talvex::registers::PaginaSATDados::AtualizarSoftwareSAT},
        {"Ler XML Interface Rede", &talvex::registers::PaginaSATDados::LerXMLInterfaceRede},
        {"Extrair Logs", &talvex::registers::PaginaSATDados::ExtrairLogs},
    };
    int i = 0;
    for (const auto& [texto, comando] : comandos) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(QStringLiteral("btnSAT") + QString::number(i));
        // Two buttons per row: entry 5 goes to row 2, column 1, and entry 6 to row 3, column 0.
        botoes->addWidget(b, i / 2, i % 2);
        // A plain copy for the lambda to keep, as comando refers to the local table, which is gone
        // by the time a button is clicked.
        const Comando c = comando;
        connect(b, &QPushButton::clicked, this,
                [this, c] { ComandoSAT([c](talvex::registers::PaginaSATDados& s) { (s.*c)(); }); });
        ++i;
    }
    // With 12 buttons in rows 0 to 5 this stretches row 7, an empty one, so the buttons aren't
    // spread over the height.
    botoes->setRowStretch(i / 2 + 1, 1);
    h->addLayout(botoes);
    return w;
}

// Fills the two widgets that aren't registered fields. Each is looked up by name and skipped if
// the page hasn't been built.
void TfrmCadEmp::mostrarSAT() {
    if (auto* v = findChild<QLineEdit*>(QStringLiteral("edtVersaoSAT")))
        v->setText(QString::number(Config->Valor(QStringLiteral("SAT.versaoDadosEnt")).toDouble()));
    // Needed besides the spin box handler, which leaves the box alone when there is no driver or
    // the code page doesn't change.
    if (auto* u = findChild<QCheckBox*>(QStringLiteral("chkUTF8SAT")))
        u->setChecked(Config->Valor(QStringLiteral("SAT.PaginaDeCodigo")).toInt() == 65001);
}

// The reverse of mostrarSAT for the version. The UTF8 box isn't read back, since the code page
// field already carries its meaning.
void TfrmCadEmp::lerSAT() {
    if (auto* v = findChild<QLineEdit*>(QStringLiteral("edtVersaoSAT")))
        Config->SetValor(QStringLiteral("SAT.versaoDadosEnt"),
                         talvex::registers::PaginaSATDados::LerVersao(v->text()));
}

void TfrmCadEmp::gravarSAT() {
    // The print mode the components read when they are set up follows the page's choice.
    auto* fortes = qobject_cast<QCheckBox*>(CamposConfig.value(QStringLiteral("Fortes.UsarFortes")));
    // Written straight to the ini under Printer/Tipo, not through Config: a checked box gives
    // "Fortes", an unchecked one "EscPos". Without the field or the ini nothing is written.
    if (fortes && Dados->Modulo().Ini)
        Dados->Modulo().Ini->WriteString(QStringLiteral("Printer"), QStringLiteral("Tipo"),
                                         fortes->isChecked() ? QStringLiteral("Fortes")
                                                             : QStringLiteral("EscPos"));
}
