// The company register's device pages: "Mini Impressora" (three receipt printers, the serial dialog and the
// printer test) and "TEF" (card-payment settings and the manager test).
#include "registers/frm_cad_emp.h"

#include "components/ruve_pos_printer.h"
#include "components/ruve_tefd.h"
#include "data/tdm.h"
#include "host/familia_pos_printer.h"
#include "host/familia_tef.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "registers/empresa_config.h"
#include "registers/fr_configura_serial.h"
#include "registers/frm_cad_emp_campos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Ini sections by printer number: index 0 is the main printer, 1 and 2 the ones by product origin.
// The page, the port refresh, the serial settings and the test all build their ids from this
// array, so its order must match the group numbers.
const char* const kSecoesPosPrinter[3] = {"PosPrinter", "PosPrinter2", "PosPrinter3"};

// Turns a setting id into an object name, "PosPrinter2.Porta" into "PosPrinter2_Porta".
// AtualizarPortas finds its combo boxes by names built this way, so both must change together.
QString campoDispositivo(const QString& id) {
    QString n = id;
    n.replace(QLatin1Char('.'), QLatin1Char('_'));
    return n;
}

// The order is part of the contract: TestarImpressora casts the chosen position straight to
// TRUVePosPrinterModelo. Inserting or sorting entries here without the enum would select another
// model.
QStringList modelosPosPrinter() {
    return {QStringLiteral("ppTexto"),      QStringLiteral("ppEscPosEpson"), QStringLiteral("ppEscBematech"),
            QStringLiteral("ppEscDaruma"),  QStringLiteral("ppEscVox"),      QStringLiteral("ppEscDiebold"),
            QStringLiteral("ppEscEpsonP2"), QStringLiteral("ppCustomPos"),   QStringLiteral("ppEscPosStar"),
            QStringLiteral("ppEscZJiang"),  QStringLiteral("ppEscGPrinter"), QStringLiteral("ppEscDatecs"),
            QStringLiteral("ppEscSunmi"),   QStringLiteral("ppExterno")};
}

// Positions are cast to TRUVePosPaginaCodigo by the printer test, so this list follows the enum's
// order too.
QStringList paginasDeCodigo() {
    return {QStringLiteral("pcNone"), QStringLiteral("pc437"), QStringLiteral("pc850"),
            QStringLiteral("pc852"),  QStringLiteral("pc860"), QStringLiteral("pcUTF8"),
            QStringLiteral("pc1252")};
}

// Names every manager from ordinal 0 up to and including gpTefElgin, so a position in the list
// equals the enum's ordinal. TestarTEF relies on that when it casts the position back; a manager
// added after gpTefElgin needs the loop's limit moved.
QStringList gerenciadoresTEF() {
    QStringList l;
    for (int i = 0; i <= int(TRUVeTEFDTipo::gpTefElgin); ++i)
        l << TRUVeTEFD::NomeGerenciador(TRUVeTEFDTipo(i));
    return l;
}

} // namespace

// The default handler; it can be replaced. fromLocalFile makes a file URL, so a drive letter such
// as "C:" is not taken for a URL scheme.
std::function<void(const QString&)> TfrmCadEmp::OnAbrirArquivo = [](const QString& arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

// Builds three equal groups side by side, one per printer section, and registers each field in
// CamposConfig by its setting id. The loading and saving code reaches the fields only through that
// hash, so a field left out of it is neither shown nor saved.
QWidget* TfrmCadEmp::paginaMiniImpressora() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("PaginaMiniImpressora"));
    auto* v = new QVBoxLayout(w);
    auto* grade = new QGridLayout;
    v->addLayout(grade);
    for (int g = 0; g < 3; ++g) {
        const QString secao = QString::fromLatin1(kSecoesPosPrinter[g]);
        // Joins section and key, so in the second group "Colunas" gives "PosPrinter2.Colunas". It
        // holds secao by reference and must not be used after this turn of the loop.
        auto id = [&secao](const char* chave) {
            return secao + QLatin1Char('.') + QString::fromLatin1(chave);
        };
        auto* grupo = new QGroupBox(g == 0 ? QStringLiteral("Impressora - Principal")
                                           : QStringLiteral("Impressora - Origem do Produto"));
        grupo->setObjectName(QStringLiteral("gb") + secao);
        auto* f = new QFormLayout(grupo);
        auto registrar = [this](const QString& ident, QWidget* campo) {
            campo->setObjectName(campoDispositivo(ident));
            CamposConfig.insert(ident, campo);
        };
        auto* modelo = new QComboBox;
        modelo->addItems(modelosPosPrinter());
        registrar(id("Modelo"), modelo);
        f->addRow(QStringLiteral("Modelo"), modelo);
        // An editable list: the ports found by "Atualizar Portas", or a typed one.
        auto* porta = new QComboBox;
        porta->setEditable(true);
        porta->setObjectName(QStringLiteral("cb") + campoDispositivo(id("Porta")));
        // The inner line edit is registered, not the combo box: the generic settings code stores a
        // combo box by position, and a port has to be kept as text. The combo box itself keeps the
        // "cb" name set above, which AtualizarPortas looks for.
        registrar(id("Porta"), porta->lineEdit());
        f->addRow(QStringLiteral("Porta"), porta);
        auto* pagina = new QComboBox;
        pagina->addItems(paginasDeCodigo());
        pagina->setToolTip(QStringLiteral("Pagina de código usada pela Impressora POS"));
        registrar(id("PaginaDeCodigo"), pagina);
        f->addRow(QStringLiteral("Pág. de código"), pagina);
        auto numero = [&](const char* chave, const QString& rotulo, int minimo, int maximo) {
            auto* s = new QSpinBox;
            s->setRange(minimo, maximo);
            registrar(id(chave), s);
            f->addRow(rotulo, s);
        };
        // A spin box clamps what it is given, so a stored column count of 0 would appear as 1 and
        // be saved as 1 the next time.
        numero("Colunas", QStringLiteral("Colunas"), 1, 999);
        numero("EspacoLinhas", QStringLiteral("Espaços entre linhas"), 0, 255);
        numero("LinhasEntreCupons", QStringLiteral("Linhas à pular"), 0, 255);
        if (g == 0) {
            auto* vias = new QCheckBox(QStringLiteral("Imprimir 2 vias"));
            // Shown with the main printer, though its id belongs to the SAT section. The other two
            // groups have the product origin in its place.
            registrar(QStringLiteral("SAT.Imprimir2viasGeral"), vias);
            f->addRow(QString(), vias);
        } else {
            auto* origem = new QComboBox;
            origem->setEditable(true);
            origem->addItems({QStringLiteral("COZINHA"), QStringLiteral("BALCAO")});
            origem->setObjectName(QStringLiteral("cb") + campoDispositivo(id("OrigemProduto")));
            // Registered through its line edit for the same reason as the port: an origin outside
            // the two suggestions must be saved as its text.
            registrar(id("OrigemProduto"), origem->lineEdit());
            f->addRow(QStringLiteral("Origem do Produto"), origem);
        }
        btnTestarImpressora[g] = new QPushButton(QStringLiteral("Testar Impressora"));
        btnTestarImpressora[g]->setObjectName(QStringLiteral("btnTestarImpressora%1").arg(g + 1));
        f->addRow(QString(), btnTestarImpressora[g]);
        // g is captured by value; each button keeps its own printer number after the loop ends.
        connect(btnTestarImpressora[g], &QPushButton::clicked, this, [this, g] { TestarImpressora(g); });
        grade->addWidget(grupo, 0, g);
    }
    auto* botoes = new QHBoxLayout;
    btnAtualizarPortas = new QPushButton(QStringLiteral("Atualizar Portas"));
    btnAtualizarPortas->setObjectName(QStringLiteral("btnAtualizarPortas"));
    btnParametrizarSerial = new QPushButton(QStringLiteral("Parametrizar Serial"));
    btnParametrizarSerial->setObjectName(QStringLiteral("btnParametrizarSerial"));
    botoes->addWidget(btnAtualizarPortas);
    botoes->addWidget(btnParametrizarSerial);
    botoes->addStretch();
    v->addLayout(botoes);
    v->addStretch();
    connect(btnAtualizarPortas, &QPushButton::clicked, this, &TfrmCadEmp::AtualizarPortas);
    connect(btnParametrizarSerial, &QPushButton::clicked, this, &TfrmCadEmp::ParametrizarSerial);
    return w;
}

QWidget* TfrmCadEmp::paginaTEF() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("PaginaTEF"));
    auto* v = new QVBoxLayout(w);
    // Like the printer page's helper, but it returns the field so that registering and adding the
    // row fit in one call.
    auto registrar = [this](const char* ident, QWidget* campo) {
        const QString i = QString::fromLatin1(ident);
        campo->setObjectName(campoDispositivo(i));
        CamposConfig.insert(i, campo);
        return campo;
    };
    auto* tef = new QGroupBox(QStringLiteral("TEF"));
    auto* f = new QFormLayout(tef);
    auto* gp = new QComboBox;
    gp->addItems(gerenciadoresTEF());
    f->addRow(QStringLiteral("Gerenciador TEF"), registrar("TEF.GP", gp));
    auto* cartoes = new QSpinBox;
    cartoes->setRange(0, 20);
    f->addRow(QStringLiteral("Máx.Cartões"), registrar("TEF.MaxCartoes", cartoes));
    auto* log = new QLineEdit;
    registrar("TEF.Log", log);
    QToolButton* abrir = nullptr;
    // This call also sets abrir, so the connection to AbrirLogTEF further down has to come after
    // it.
    f->addRow(QStringLiteral("Arq.Log:"), talvex::registers::CampoComReticencias(log, "btnArqLogTEF", abrir));
    auto* troco = new QLineEdit;
    auto* validador = new QDoubleValidator(0, 100000, 2, troco);
    validador->setNotation(QDoubleValidator::StandardNotation);
    troco->setValidator(validador);
    f->addRow(QStringLiteral("Troco Máximo"), registrar("TEF.TrocoMaximo", troco));
    auto* qr = new QComboBox;
    // The positions are read by the switch in TestarTEF; a new entry in the middle would shift the
    // meaning of those after it.
    qr->addItems({QStringLiteral("Não Suportado"), QStringLiteral("Auto"), QStringLiteral("Exibir no PinPad"),
                  QStringLiteral("Exibir na Tela"), QStringLiteral("Imprimir")});
    f->addRow(QStringLiteral("QRCode"), registrar("TEF.QRCode", qr));
    // The labels are decoded as UTF-8 because of their accents, while the ids are plain ASCII and
    // go through fromLatin1.
    for (auto [ident, rotulo] : {std::pair{"TEF.MultiplosCartoes", "Multiplos Cartões"},
                                 {"TEF.SuportaDesconto", "Suporta Desconto"},
                                 {"TEF.SuportaSaque", "Suporta Saque"},
                                 {"TEF.ImprimirViaReduzida", "Imprimir Via Reduzida"},
                                 {"TEF.SuportaReajusteValor", "Suporta Reajuste Valor"}})
        f->addRow(QString(), registrar(ident, new QCheckBox(QString::fromUtf8(rotulo))));
    btnTestarTEF = new QPushButton(QStringLiteral("Testar TEF"));
    btnTestarTEF->setObjectName(QStringLiteral("btnTestarTEF"));
    f->addRow(QString(), btnTestarTEF);
    v->addWidget(tef);

    auto* app = new QGroupBox(QStringLiteral("Software House e Aplicação"));
    auto* fa = new QFormLayout(app);
    fa->addRow(QStringLiteral("Razão Social"), registrar("Aplicacao.RazaoSocial", new QLineEdit));
    fa->addRow(QStringLiteral("Nome Aplicação"), registrar("Aplicacao.Nome", new QLineEdit));
    fa->addRow(QStringLiteral("Registro"), registrar("Aplicacao.Registro", new QLineEdit));
    fa->addRow(QStringLiteral("Versão"), registrar("Aplicacao.Versao", new QLineEdit));
    v->addWidget(app);
    v->addStretch();
    connect(abrir, &QToolButton::clicked, this, &TfrmCadEmp::AbrirLogTEF);
    connect(btnTestarTEF, &QPushButton::clicked, this, &TfrmCadEmp::TestarTEF);
    return w;
}

// Offers the serial, USB and raw ports found now, in that order, in all three port lists. Only the
// choices change; the port entered in each group is kept.
void TfrmCadEmp::AtualizarPortas() {
    QStringList portas = TRUVeDevice::AcharPortasSeriais();
    portas += TRUVeDevice::AcharPortasUSB();
    portas += TRUVeDevice::AcharPortasRAW();
    for (const char* secao : kSecoesPosPrinter) {
        auto* cb = findChild<QComboBox*>(QStringLiteral("cb") + QString::fromLatin1(secao) +
                                         QStringLiteral("_Porta"));
        if (!cb)
            continue;
        // The text is saved before clear(), which empties it, and put back after addItems(), which
        // may select the first port. As the box is editable, a typed port such as "COM7" returns
        // even when the search did not find it.
        const QString atual = cb->currentText();
        cb->clear();
        cb->addItems(portas);
        cb->setCurrentText(atual);
    }
}

// Called after Config has been loaded, since it reads the parameters from there. Without a printer
// family in the running program there is no device to set, and nothing happens.
void TfrmCadEmp::carregarSerial() {
    if (!talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>())
        return;
    // One device for the three printers: the last section read is the one in force.
    for (const char* secao : kSecoesPosPrinter) {
        // A blank section is skipped and does not reset the device: with values in PosPrinter and
        // PosPrinter2 and none in PosPrinter3, those of PosPrinter2 remain.
        const QString params = Config->Texto(QString::fromLatin1(secao) + QStringLiteral(".ParamsString"));
        if (params.trimmed().isEmpty())
            continue;
        // The try is inside the loop so that one section that cannot be read does not keep the
        // following ones from being applied.
        try {
            talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>()
                ->RUVePosPrinter1->Device.SetParamsString(params);
        } catch (const ERUVeException&) {
            // A damaged value is reported when the printer is configured; the device keeps the others.
        }
    }
}

// Only fills Config; the file is written later by Config->Gravar, so this has to run before it.
// All three sections receive the same text, after which the order in which carregarSerial reads
// them no longer matters.
void TfrmCadEmp::gravarSerial() {
    if (!talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>())
        return;
    const QString params =
        talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>()->RUVePosPrinter1->Device.ParamsString();
    for (const char* secao : kSecoesPosPrinter)
        Config->SetValor(QString::fromLatin1(secao) + QStringLiteral(".ParamsString"), params);
}

// Edits a copy of the device's settings in the dialog. The printer's device and the port field
// change only after the dialog is accepted, so cancelling leaves both as they were.
void TfrmCadEmp::ParametrizarSerial() {
    if (!talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>())
        return;
    TRUVeDevice& device =
        talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>()->RUVePosPrinter1->Device;
    auto* portaPrincipal = qobject_cast<QLineEdit*>(CamposConfig.value(QStringLiteral("PosPrinter.Porta")));
    TfrConfiguraSerial dlg(this);
    dlg.Device.Porta = device.Porta;
    dlg.Device.SetParamsString(device.ParamsString());
    // The port on the page wins over the device's, because it may have been typed and not yet
    // saved. It is set after SetParamsString, and before MostrarDevice so that the dialog starts
    // from it.
    if (portaPrincipal)
        dlg.Device.Porta = portaPrincipal->text();
    dlg.MostrarDevice();
    const int r = ExecutarConfiguraSerial ? ExecutarConfiguraSerial(dlg) : dlg.exec();
    if (r != QDialog::Accepted)
        return;
    // The port goes back to the page's field and the remaining parameters to the device. Neither
    // is in the ini file until "Salvar Configurações", where lerCampos reads the field and
    // gravarSerial the device.
    if (portaPrincipal)
        portaPrincipal->setText(dlg.Device.Porta);
    device.SetParamsString(dlg.Device.ParamsString());
}

// Tests with what is on the page, saved or not, by copying it to the program's one printer
// component. The values are not put back afterwards: the component keeps the tested group's
// settings until something sets them again.
void TfrmCadEmp::TestarImpressora(int grupo) {
    if (!talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>() || grupo < 0 || grupo > 2)
        return;
    TRUVePosPrinter& p = *talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>()->RUVePosPrinter1;
    const QString secao = QString::fromLatin1(kSecoesPosPrinter[grupo]) + QLatin1Char('.');
    auto campo = [&](const char* chave) { return CamposConfig.value(secao + QString::fromLatin1(chave)); };
    try {
        // The printer is closed before its model and port change; Ativar below then opens it with
        // the new ones.
        p.Desativar();
        // With no choice the position is -1, which is not a model, so the component keeps the one
        // it has. The code page is treated the same way.
        if (auto* m = qobject_cast<QComboBox*>(campo("Modelo")); m && m->currentIndex() >= 0)
            p.SetModelo(TRUVePosPrinterModelo(m->currentIndex()));
        if (auto* c = qobject_cast<QComboBox*>(campo("PaginaDeCodigo")); c && c->currentIndex() >= 0)
            p.PaginaDeCodigo = TRUVePosPaginaCodigo(c->currentIndex());
        if (auto* e = qobject_cast<QLineEdit*>(campo("Porta")))
            p.SetPorta(e->text().trimmed());
        if (auto* s = qobject_cast<QSpinBox*>(campo("Colunas")))
            p.ColunasFonteNormal = s->value();
        if (auto* s = qobject_cast<QSpinBox*>(campo("LinhasEntreCupons")))
            p.LinhasEntreCupons = s->value();
        if (auto* s = qobject_cast<QSpinBox*>(campo("EspacoLinhas")))
            p.EspacoEntreLinhas = s->value();
        // Thrown inside the try on purpose: the handler below shows it like any failure to open
        // the printer, and Ativar is not reached with an empty port.
        if (p.Porta().isEmpty())
            throw ERUVeException(QStringLiteral("Porta não definida: escolha ou digite a porta no campo "
                                                "\"Porta\" do grupo \"%1\".")
                                     .arg(grupo == 0 ? QStringLiteral("Impressora - Principal")
                                                     : QStringLiteral("Impressora - Origem do Produto")));
        p.Ativar();
        if (p.Ativo())
            p.Imprimir(TextoPaginaTestePosPrinter(p).join(QLatin1Char('\n')), false, true, true);
    } catch (const ERUVeException& e) {
        MessageDlg(QStringLiteral("Falha ao ativar a Impressora\n") + e.Message(), mtError, {mbOK});
    }
}

// Sets up the program's TEF component from the page's fields, saved or not, and activates the
// chosen manager. As in the printer test, the component keeps these values afterwards.
void TfrmCadEmp::TestarTEF() {
    if (!talvex::host::DaExecucao<talvex::host::FamiliaTEF>())
        return;
    auto* gp = qobject_cast<QComboBox*>(CamposConfig.value(QStringLiteral("TEF.GP")));
    const QString nome = gp ? gp->currentText() : QString();
    auto texto = [this](const char* id) {
        auto* e = qobject_cast<QLineEdit*>(CamposConfig.value(QString::fromLatin1(id)));
        return e ? e->text() : QString();
    };
    auto marcado = [this](const char* id) {
        auto* c = qobject_cast<QCheckBox*>(CamposConfig.value(QString::fromLatin1(id)));
        return c && c->isChecked();
    };
    TRUVeTEFD& t = *talvex::host::DaExecucao<talvex::host::FamiliaTEF>()->RUVeTEFD1;
    try {
        t.ArqLOG = texto("TEF.Log");
        t.TrocoMaximo = texto("TEF.TrocoMaximo").replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        t.ImprimirViaClienteReduzida = marcado("TEF.ImprimirViaReduzida");
        t.MultiplosCartoes = marcado("TEF.MultiplosCartoes");
        if (auto* s = qobject_cast<QSpinBox*>(CamposConfig.value(QStringLiteral("TEF.MaxCartoes"))))
            t.NumeroMaximoCartoes = s->value();
        t.SuportaDesconto = marcado("TEF.SuportaDesconto");
        t.SuportaSaque = marcado("TEF.SuportaSaque");
        t.Identificacao.SoftwareHouse = texto("Aplicacao.RazaoSocial");
        t.Identificacao.RegistroCertificacao = texto("Aplicacao.Registro");
        t.Identificacao.NomeAplicacao = texto("Aplicacao.Nome");
        t.Identificacao.VersaoAplicacao = texto("Aplicacao.Versao");
        t.SuportaReajusteValor = marcado("TEF.SuportaReajusteValor");
        t.SuportaNSUEstendido = true;
        t.SuportaViasDiferenciadas = true;
        auto* qr = qobject_cast<QComboBox*>(CamposConfig.value(QStringLiteral("TEF.QRCode")));
        // Position 1 ("Auto"), no selection (-1) and a missing field all reach the default and
        // give qrapAuto.
        switch (qr ? qr->currentIndex() : -1) {
        case 0:
            t.ExibicaoQRCode = TRUVeTEFDExibicaoQRCode::qrapNaoSuportado;
            break;
        case 2:
            t.ExibicaoQRCode = TRUVeTEFDExibicaoQRCode::qrapExibirPinPad;
            break;
        case 3: // "Exibir na Tela"
        case 4: // "Imprimir": the manager shows it at the checkout as well
            t.ExibicaoQRCode = TRUVeTEFDExibicaoQRCode::qrapExibirCheckOut;
            break;
        default:
            t.ExibicaoQRCode = TRUVeTEFDExibicaoQRCode::qrapAuto;
            break;
        }
        t.AutoEfetuarPagamento = false;
        t.AutoFinalizarCupom = false;
        // The position is the enum's ordinal, as gerenciadoresTEF builds the list. Position 0 and
        // no selection both become gpNenhum, so -1 is never cast.
        t.Inicializar(gp && gp->currentIndex() > 0 ? TRUVeTEFDTipo(gp->currentIndex())
                                                   : TRUVeTEFDTipo::gpNenhum);
        t.ATV();
        // Reached only when neither Inicializar nor ATV threw; a failure of either goes to the
        // handler, which names the same manager.
        MessageDlg(QStringLiteral("TEF %1 ATIVO").arg(nome), mtInformation, {mbOK});
    } catch (const ERUVeException& e) {
        MessageDlg(QStringLiteral("Falha ao ativar TEF %1\n").arg(nome) + e.Message(), mtError, {mbOK});
    }
}

// Opens the log named in the field, even if that name has not been saved. A blank name does
// nothing.
void TfrmCadEmp::AbrirLogTEF() {
    auto* log = qobject_cast<QLineEdit*>(CamposConfig.value(QStringLiteral("TEF.Log")));
    const QString nome = log ? log->text().trimmed() : QString();
    if (nome.isEmpty())
        return;
    // A name without a folder is beside the program.
    const bool comPasta = nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'));
    // "tef.log" is looked for in the program's folder, while "logs/tef.log" has a separator and is
    // passed on unchanged. Both kinds of slash count as a folder.
    const QString arquivo = comPasta ? nome : QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    // The handler can be replaced, also by an empty one, and calling an empty std::function would
    // throw.
    if (OnAbrirArquivo)
        OnAbrirArquivo(arquivo);
}
