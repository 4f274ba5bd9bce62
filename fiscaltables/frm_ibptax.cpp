/*
 * Shows the IBPT tax table in a read-only grid and lets the operator filter it by description,
 * query the API for one NCM code, import a file and store the token. Dados does the work on the
 * table; DSIBPTAX connects that table to the grid. The constructor ends by calling FormShow, which
 * opens the table and fills in the saved settings. Actions run through Tentar, and the two long
 * ones, the API query and the import, also lock the buttons with ocupado.
 */
#include "fiscaltables/frm_ibptax.h"

#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/tabela_ibptax.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::fiscal::TabelaIBPTAX;

// DSIBPTAX is built from a table inside Dados, so Dados must be initialised first. Members are
// initialised in the order the class declares them, not in the order written here, and that order
// must be kept.
TfrmIBPTAX::TfrmIBPTAX(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<TabelaIBPTAX>(c)),
      DSIBPTAX(std::make_unique<TDataSource>(&Dados->Tabela())) {
    setObjectName(QStringLiteral("frmIBPTAX"));
    setWindowTitle(QStringLiteral("IBPT"));
    auto* raiz = new QVBoxLayout(this);

    auto* pesquisar = new QGroupBox(QStringLiteral("Pesquisar"));
    auto* fp = new QHBoxLayout(pesquisar);
    EditDescricao = new QLineEdit;
    EditDescricao->setObjectName(QStringLiteral("EditDescricao"));
    talvex::fiscal::Maiusculas(EditDescricao);
    MaskEditCodigo = new QLineEdit;
    MaskEditCodigo->setObjectName(QStringLiteral("MaskEditCodigo"));
    MaskEditCodigo->setMaxLength(8);
    // Accepts digits only, from none to eight. A partial or empty code is valid input here, so
    // BuscarAPI can receive fewer than eight digits.
    MaskEditCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), MaskEditCodigo));
    btnConsultaAPI = new QPushButton(QStringLiteral("Buscar - API"));
    btnConsultaAPI->setObjectName(QStringLiteral("btnConsultaAPI"));
    fp->addWidget(new QLabel(QStringLiteral("Descrição:")));
    fp->addWidget(EditDescricao, 1);
    fp->addWidget(new QLabel(QStringLiteral("Código NCM:")));
    fp->addWidget(MaskEditCodigo);
    fp->addWidget(btnConsultaAPI);
    raiz->addWidget(pesquisar);

    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DSIBPTAX.get());
    DBGrid1->Model()->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código NCM")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 50},
                                  {QStringLiteral("ALIQ_NAC"), QStringLiteral("Aliq. Nacional")},
                                  {QStringLiteral("ALIQ_IMP"), QStringLiteral("Aliq. Importado")},
                                  {QStringLiteral("ALIQ_ESTADUAL"), QStringLiteral("Aliq. Estado")},
                                  {QStringLiteral("ALIQ_MUNICIPAL"), QStringLiteral("Aliq. Municipal")},
                                  {QStringLiteral("VIGENCIA_INICIO"), QStringLiteral("Vigência Início")},
                                  {QStringLiteral("VIGENCIA_FIM"), QStringLiteral("Vigência Fim")},
                                  {QStringLiteral("NUMERO_VERSAO"), QStringLiteral("Versão")}});
    raiz->addWidget(DBGrid1, 1);

    auto* importar = new QGroupBox(QStringLiteral("Importar Tabela"));
    auto* fi = new QVBoxLayout(importar);
    fi->addWidget(new QLabel(QStringLiteral("Caminho do arquivo - Tabela IBPT:")));
    auto* linha = new QHBoxLayout;
    edArquivo = new QLineEdit;
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    sbArquivo = new QToolButton;
    sbArquivo->setObjectName(QStringLiteral("sbArquivo"));
    sbArquivo->setText(QStringLiteral("..."));
    sbArquivo->setToolTip(QStringLiteral("Abrir Arquivo"));
    btAbrir = new QPushButton(QStringLiteral("Importar Tabela"));
    btAbrir->setObjectName(QStringLiteral("btAbrir"));
    linha->addWidget(edArquivo, 1);
    linha->addWidget(sbArquivo);
    linha->addWidget(btAbrir);
    fi->addLayout(linha);
    fi->addWidget(new QLabel(QStringLiteral("Progresso de importação da tabela")));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    fi->addWidget(ProgressBar1);

    auto* token = new QGroupBox(QStringLiteral("Token"));
    auto* ft = new QHBoxLayout(token);
    edToken = new QLineEdit;
    edToken->setObjectName(QStringLiteral("edToken"));
    // Hides the token on screen, including the saved one that FormShow puts in the field.
    edToken->setEchoMode(QLineEdit::Password);
    btnSavarToken = new QPushButton(QStringLiteral("Salvar Token"));
    btnSavarToken->setObjectName(QStringLiteral("btnSavarToken"));
    ft->addWidget(edToken, 1);
    ft->addWidget(btnSavarToken);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(importar, 2);
    baixo->addWidget(token, 1);
    raiz->addLayout(baixo);

    connect(EditDescricao, &QLineEdit::textChanged, this, &TfrmIBPTAX::EditDescricaoChange);
    connect(btnConsultaAPI, &QPushButton::clicked, this, &TfrmIBPTAX::btnConsultaAPIClick);
    connect(sbArquivo, &QToolButton::clicked, this, &TfrmIBPTAX::sbArquivoClick);
    connect(btAbrir, &QPushButton::clicked, this, &TfrmIBPTAX::btAbrirClick);
    connect(btnSavarToken, &QPushButton::clicked, this, &TfrmIBPTAX::btnSavarTokenClick);

    // Has to be last, because it writes to edToken and edArquivo.
    FormShow();
}

// Members are destroyed before the QWidget base deletes the child widgets, so the grid would
// outlive DSIBPTAX. Detaching it first keeps it from holding a pointer to a destroyed source, and
// only then is the table closed.
TfrmIBPTAX::~TfrmIBPTAX() {
    DBGrid1->SetDataSource(nullptr);
    Dados->Fechar();
}

void TfrmIBPTAX::FormShow() {
    // The table is opened before the settings are read; if Abrir throws, both fields keep their
    // text.
    talvex::fiscal::Tentar(QString(), [this] {
        Dados->Abrir();
        edToken->setText(Dados->Token());
        edArquivo->setText(Dados->CaminhoArquivo());
    });
}

// Runs on each change of the text, so the grid is filtered while the operator types.
void TfrmIBPTAX::EditDescricaoChange() {
    talvex::fiscal::Tentar(QString(), [this] { Dados->PesquisarDescricao(EditDescricao->text()); });
}

// Locks or frees the four buttons together, so that no second action is started from them while
// one is running. The casts give the list a single element type, which the differing button
// classes would not.
void TfrmIBPTAX::ocupado(bool sim) {
    for (QWidget* w : {static_cast<QWidget*>(btnConsultaAPI), static_cast<QWidget*>(btAbrir),
                       static_cast<QWidget*>(btnSavarToken), static_cast<QWidget*>(sbArquivo)})
        w->setEnabled(!sim);
}

void TfrmIBPTAX::btnConsultaAPIClick() {
    // A disabled button emits no click, but this method can also be called directly; the test
    // stops a second query in that case too.
    if (!btnConsultaAPI->isEnabled())
        return;
    ocupado(true);
    talvex::fiscal::Ampulheta ampulheta;
    talvex::fiscal::Tentar(QString(), [this] {
        // Only two outcomes have a message of their own; the others end without one.
        switch (Dados->BuscarAPI(MaskEditCodigo->text())) {
        case TabelaIBPTAX::ResultadoAPI::Atualizada:
            ShowMessage(QStringLiteral("NCM localizado e tabela IBPT atualizada com sucesso!"));
            break;
        case TabelaIBPTAX::ResultadoAPI::NaoEncontrado:
            ShowMessage(QStringLiteral("NCM informado não econtrado!"));
            break;
        default:
            break;
        }
    });
    // Placed after Tentar rather than inside the action, so that an error in the query does not
    // skip it and leave the buttons locked.
    ocupado(false);
}

void TfrmIBPTAX::sbArquivoClick() {
    // The current path goes in as the starting value and is replaced in the field only if a file
    // is chosen.
    QString arquivo = edArquivo->text();
    if (PromptForOpenFile(arquivo, QStringLiteral("Tabela IBPT|*.csv;*.CSV|Todos|*.*")))
        edArquivo->setText(arquivo);
    // Stores what the field holds, whether it was just chosen or typed earlier, so cancelling the
    // dialog still saves a typed path. A blank field leaves the stored path alone.
    if (!edArquivo->text().trimmed().isEmpty())
        talvex::fiscal::Tentar(QStringLiteral("Erro: "),
                               [this] { Dados->GravarCaminhoArquivo(edArquivo->text().trimmed()); });
}

void TfrmIBPTAX::btAbrirClick() {
    if (!btAbrir->isEnabled())
        return;
    ocupado(true);
    talvex::fiscal::Ampulheta ampulheta;
    // The import lets paint events through to show progress; with updates off the grid is not
    // redrawn each time.
    DBGrid1->setUpdatesEnabled(false);
    ProgressBar1->setValue(0);
    talvex::fiscal::Tentar(QString(), [this] {
        Dados->Importar(edArquivo->text().trimmed(), [this](int linha, int ultima) {
            ProgressBar1->setRange(0, std::max(ultima, 1));
            ProgressBar1->setValue(linha);
            // The import blocks the event loop, so the bar is repainted only if events are
            // processed here. User input is left out, which keeps keys and clicks from acting on
            // the screen in mid-import.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    // Undoes the earlier call; without it the grid would stay frozen after the import.
    DBGrid1->setUpdatesEnabled(true);
    ocupado(false);
}

void TfrmIBPTAX::btnSavarTokenClick() {
    // A token made only of spaces counts as empty and is refused before anything is stored.
    if (edToken->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Informe o Token!"));
        return;
    }
    // Success is announced only when Tentar reports that the save went through.
    if (talvex::fiscal::Tentar(QString(), [this] { Dados->SalvarToken(edToken->text()); }))
        ShowMessage(QStringLiteral("Token salvo com sucesso!"));
}
