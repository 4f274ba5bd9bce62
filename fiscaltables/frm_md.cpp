/*
 * Builds the window in which a recipient of electronic invoices fetches documents from the
 * distribution service, lists them, sends an event for the selected rows and prints a DANFE. The
 * slots read the widgets and leave the fiscal work to Dados, mostly inside Tentar. The grid shows
 * the dataset owned by Dados through DSManifestDest, which fixes the order in which the three are
 * created and released. ConsultarManifestacoes reloads that dataset at opening, on a filter change
 * and after a successful fetch or send. The two service calls run between ocupado(true) and
 * ocupado(false).
 */
#include "fiscaltables/frm_md.h"

#include "data/tdm.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/manifestacao_destinatario.h"
#include "fiscaltables/tela_comum.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::fiscal::ManifestacaoDestinatario;

// Dados is declared before DSManifestDest in the class, so it is constructed first and its Grade()
// already exists when the data source takes the address. Swapping the two declarations would
// dereference a pointer that is not yet set.
TfrmMD::TfrmMD(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<ManifestacaoDestinatario>(c)),
      DSManifestDest(std::make_unique<TDataSource>(&Dados->Grade())) {
    setObjectName(QStringLiteral("frmMD"));
    setWindowTitle(QStringLiteral("Manifestação do Destinatário"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    btnDistribuicaoDFe = new QPushButton(QStringLiteral("Distribuição Documentos Fiscais"));
    btnDistribuicaoDFe->setObjectName(QStringLiteral("btnDistribuicaoDFe"));
    topo->addWidget(btnDistribuicaoDFe);

    auto* manif = new QGroupBox(QStringLiteral("Manifestação Destinatário - Evento"));
    auto* fm = new QHBoxLayout(manif);
    fm->addWidget(new QLabel(QStringLiteral("Selecione o evento:")));
    ComboBoxEvento = new QComboBox;
    ComboBoxEvento->setObjectName(QStringLiteral("ComboBoxEvento"));
    // The order is a contract: btnManifDestClick hands the bare index to Manifestar, so
    // Confirmação is 0 and Não Realizada is 3.
    ComboBoxEvento->addItems({QStringLiteral("Confirmação"), QStringLiteral("Ciencia"),
                              QStringLiteral("Desconhecimento"), QStringLiteral("Não Realizada")});
    // No event is preselected; until the user picks one, the index passed on is -1.
    ComboBoxEvento->setCurrentIndex(-1);
    fm->addWidget(ComboBoxEvento);
    btnManifDest = new QPushButton(QStringLiteral("Enviar Evento"));
    btnManifDest->setObjectName(QStringLiteral("btnManifDest"));
    fm->addWidget(btnManifDest);
    topo->addWidget(manif);

    auto* arquivos = new QGroupBox(QStringLiteral("Arquivos XML"));
    auto* fa = new QHBoxLayout(arquivos);
    fa->addWidget(new QLabel(QStringLiteral("Caminho XML:")));
    edtPathXML = new QLineEdit;
    edtPathXML->setObjectName(QStringLiteral("edtPathXML"));
    fa->addWidget(edtPathXML, 1);
    sbtnPathXML = new QToolButton;
    sbtnPathXML->setObjectName(QStringLiteral("sbtnPathXML"));
    sbtnPathXML->setText(QStringLiteral("..."));
    fa->addWidget(sbtnPathXML);
    topo->addWidget(arquivos, 1);
    raiz->addLayout(topo);

    auto* filtro = new QHBoxLayout;
    // The pointer comes in by reference so that the lambda fills the member itself. Labels are
    // read as UTF-8, object names as Latin-1.
    const auto data = [&](QDateEdit*& d, const char* rotulo, const char* nome) {
        filtro->addWidget(new QLabel(QString::fromUtf8(rotulo)));
        d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        filtro->addWidget(d);
    };
    data(DateTimePicker1, "Data inicial:", "DateTimePicker1");
    data(DateTimePicker2, "Data final:", "DateTimePicker2");
    filtro->addWidget(new QLabel(QStringLiteral("Evento:")));
    cbConsEvento = new QComboBox;
    cbConsEvento->setObjectName(QStringLiteral("cbConsEvento"));
    cbConsEvento->addItems({QStringLiteral("Todos"), QStringLiteral("Confirmação"), QStringLiteral("Ciencia"),
                            QStringLiteral("Desconhecimento"), QStringLiteral("Não Realizada")});
    filtro->addWidget(cbConsEvento);
    filtro->addStretch(1);
    raiz->addLayout(filtro);

    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetDataSource(DSManifestDest.get());
    DBGrid1->Model()->SetColumns({{QStringLiteral("CH_DFE"), QStringLiteral("Chave"), 46},
                                  {QStringLiteral("nNFe"), QStringLiteral("Nº NFe")},
                                  {QStringLiteral("NOME"), QStringLiteral("Nome"), 30},
                                  {QStringLiteral("DH_EMI"), QStringLiteral("Emissão")},
                                  {QStringLiteral("V_NF"), QStringLiteral("Valor")},
                                  {QStringLiteral("EVENTO"), QStringLiteral("Evento"), 25},
                                  {QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ")},
                                  {QStringLiteral("MOTIVO"), QStringLiteral("Status"), 30},
                                  {QStringLiteral("C_SIT_DFE"), QStringLiteral("Situação")},
                                  {QStringLiteral("DH_REG_EVENTO"), QStringLiteral("Registro Evento")},
                                  {QStringLiteral("N_SEQ_EVENTO"), QStringLiteral("Seq. Evento")},
                                  {QStringLiteral("C_STAT"), QStringLiteral("C. Status")},
                                  {QStringLiteral("C_ORGAO"), QStringLiteral("C. Orgão")},
                                  {QStringLiteral("NSU"), QStringLiteral("NSU")}});
    // The font colour follows the row's last event.
    DBGrid1->Model()->OnRowColors = [this](int row, QColor&, QColor& texto) {
        // An empty code forces black, while a code outside the four listed leaves texto as the
        // model passed it in. Trimming lets a value padded with blanks still match.
        const QString tipo = Dados->Grade().ValueAt(row, QStringLiteral("TP_EVENTO")).toString().trimmed();
        if (tipo.isEmpty())
            texto = Qt::black;
        else if (tipo == QLatin1String("210200"))
            texto = QColor(0, 128, 0);
        else if (tipo == QLatin1String("210210"))
            texto = Qt::blue;
        else if (tipo == QLatin1String("210220"))
            texto = Qt::red;
        else if (tipo == QLatin1String("210240"))
            texto = QColor(128, 0, 128);
    };
    // With this policy Qt builds the popup from the grid's own actions, so adding ImprimirDANFE1
    // to the grid is enough and no menu handler is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ImprimirDANFE1 = new QAction(QStringLiteral("Imprimir DANFE"), DBGrid1);
    ImprimirDANFE1->setObjectName(QStringLiteral("ImprimirDANFE1"));
    DBGrid1->addAction(ImprimirDANFE1);
    raiz->addWidget(DBGrid1, 1);

    connect(btnDistribuicaoDFe, &QPushButton::clicked, this, &TfrmMD::btnDistribuicaoDFeClick);
    connect(btnManifDest, &QPushButton::clicked, this, &TfrmMD::btnManifDestClick);
    connect(sbtnPathXML, &QToolButton::clicked, this, &TfrmMD::sbtnPathXMLClick);
    connect(ImprimirDANFE1, &QAction::triggered, this, &TfrmMD::ImprimirDANFE1Click);

    // Opening: the login company's folder, the last 30 days, the component for NF-e.
    talvex::fiscal::Tentar(QString(), [this] { edtPathXML->setText(Dados->LerCaminhoXML()); });
    // Opened on 31 March, the range starts on 1 March.
    DateTimePicker1->setDate(QDate::currentDate().addDays(-30));
    DateTimePicker2->setDate(QDate::currentDate());
    ConsultarManifestacoes();
    // The filters are connected after the dates are set and the first query has run. Connected
    // earlier, each setDate could start a query of its own, the first with the end date still at
    // its default.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TfrmMD::ConsultarManifestacoes);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &TfrmMD::ConsultarManifestacoes);
    connect(cbConsEvento, &QComboBox::currentIndexChanged, this, &TfrmMD::ConsultarManifestacoes);
    // An installed hook replaces the default configuration completely. Without one, c.Ini and
    // c.ZQEmpresa are dereferenced, so both must be set.
    talvex::fiscal::Tentar(QString(), [&c] {
        if (OnConfigurarComponente)
            OnConfigurarComponente();
        else
            talvex::host::ConfigurarNFe(talvex::host::HostDaExecucao(),
                                        talvex::host::ContextoDe(*c.Ini, *c.ZQEmpresa),
                                        RUVeNFeConversao::TDFeModeloDF::moNFe);
    });
    // Needs the buttons and the action to exist. It also gives the print entry its first state,
    // since a new QAction starts enabled.
    ocupado(false);
}

TfrmMD::~TfrmMD() {
    // The grid is a child widget, deleted by the QWidget base after the members Dados and
    // DSManifestDest are gone. It is therefore detached first, and the dataset is closed while it
    // still exists.
    DBGrid1->SetDataSource(nullptr);
    Dados->Grade().Close();
}

void TfrmMD::ConsultarManifestacoes() {
    talvex::fiscal::Tentar(QString(), [this] {
        Dados->ConsultarManifestacoes(DateTimePicker1->date(), DateTimePicker2->date(),
                                      cbConsEvento->currentIndex() - 1);
    });
}

void TfrmMD::ocupado(bool sim) {
    // Filters, folder box and grid stay usable during a call; the two sending buttons and the
    // print entry are what is blocked.
    btnDistribuicaoDFe->setEnabled(!sim);
    btnManifDest->setEnabled(!sim);
    // Printing needs the NF-e DANFE report; without it in this build the entry stays off.
    ImprimirDANFE1->setEnabled(!sim && componentes &&
                               componentes->Familia<talvex::host::FamiliaNFe>().RUVeNFeDANFEFR1 != nullptr);
}

void TfrmMD::btnDistribuicaoDFeClick() {
    // Qt emits no click from a disabled button, but the method is public, so the check also stops
    // a direct call while another one runs.
    if (!btnDistribuicaoDFe->isEnabled())
        return;
    QString nsu;
    try {
        // The highest stored NSU is a suggestion the user may overwrite in the prompt. A failure
        // here ends the click before ocupado(true), so there is no button state to restore.
        nsu = QString::number(Dados->MaiorNSU());
    } catch (const std::exception& e) {
        MessageDlg(talvex::fiscal::TextoErro(e), mtError, {mbOK});
        return;
    }
    if (!InputQuery(QStringLiteral("WebServices Distribuição Documentos Fiscais"),
                    QStringLiteral("Último NSU recebido pelo ator"), nsu))
        return;
    ocupado(true);
    talvex::fiscal::Tentar(QString(), [this, &nsu] {
        talvex::fiscal::Ampulheta ampulheta;
        const ManifestacaoDestinatario::Distribuicao r = Dados->Distribuir(nsu, edtPathXML->text().trimmed());
        // This return leaves the lambda, not the method, so ocupado(false) below still runs.
        if (!r.encontrados) {
            ShowMessage(QStringLiteral("Nenhum documento localizado!"));
            return;
        }
        // The grid is reloaded before the message opens, so the user already sees the new rows
        // behind it.
        ConsultarManifestacoes();
        ShowMessage(QStringLiteral("Consulta realizada com sucesso!\nNº de documentos processados: %1\n"
                                   "Nº de arquivos XML - NFe baixados: %2")
                        .arg(r.documentos)
                        .arg(r.arquivos));
    });
    ocupado(false);
}

void TfrmMD::btnManifDestClick() {
    if (!btnManifDest->isEnabled())
        return;
    // These are row numbers in the grid's present content, so Manifestar has to use them before
    // ConsultarManifestacoes reloads the dataset.
    const QList<int> linhas = DBGrid1->Model()->SelectedBookmarks();
    if (linhas.isEmpty())
        return;
    ocupado(true);
    talvex::fiscal::Tentar(QString(), [this, &linhas] {
        // Manifestar gets a callback for the justification: the typed text returns through texto,
        // and false tells it that the user cancelled.
        const auto r =
            Dados->Manifestar(linhas, ComboBoxEvento->currentIndex(), [](const QString&, QString& texto) {
                return InputQuery(QStringLiteral("Manifestação"), QStringLiteral("Justificativa"), texto);
            });
        // When nothing was sent, the grid and its selection stay untouched.
        if (!r.enviado)
            return;
        ConsultarManifestacoes();
        if (!r.semResposta.isEmpty())
            ShowMessage(QStringLiteral("O serviço não respondeu o evento destes documentos; envie-os "
                                       "novamente:\n") +
                        r.semResposta.join(QLatin1Char('\n')));
    });
    ocupado(false);
}

void TfrmMD::sbtnPathXMLClick() {
    QString pasta = edtPathXML->text().trimmed();
    // An empty box opens the dialog at the program's folder. The variable pasta is the starting
    // point and also receives the choice.
    if (SelectDirectory(QStringLiteral("Caminho XML"),
                        pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta, pasta))
        edtPathXML->setText(pasta);
    // Cancelling the dialog does not end the method: a path typed by hand is still stored. An
    // empty box leaves the stored value alone.
    if (edtPathXML->text().trimmed().isEmpty())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro: "), [this] {
        Dados->GravarCaminhoXML(edtPathXML->text().trimmed());
        // Reading the path back makes the box show what was stored rather than what was typed.
        edtPathXML->setText(Dados->LerCaminhoXML());
    });
}

void TfrmMD::ImprimirDANFE1Click() {
    // The folder passed on below comes from the box, so an edited path counts even before it is
    // stored.
    if (!ImprimirDANFE1->isEnabled() || Dados->Grade().IsEmpty())
        return;
    talvex::fiscal::Tentar(QString(), [this] { Dados->ImprimirDANFE(edtPathXML->text().trimmed()); });
}
