/*
 * Wires the widgets of the table list to a Mesas object, which holds the data and makes the QR
 * codes and the printout. The search box refills the list, and the record buttons run a command on
 * the data object and then set their own states from the dataset's. A click in the grid replaces
 * the QR image, which the event filter paints into its panel.
 */
#include "sales/frm_mesas.h"

#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "platform/ui/report_print.h"
#include "sales/mesas.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmMesas::TFrmMesas(const TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::sales::Mesas>(conexao)) {
    setObjectName(QStringLiteral("FrmMesas"));
    setWindowTitle(QStringLiteral("Mesas"));
    OnVisualizar = [](talvex::report::Report& r) { talvex::ui::PreviewReport(r, QStringLiteral("Mesas")); };

    auto* raiz = new QVBoxLayout(this);
    FrameBtnsCRUD1 = new TFrameBtnsCRUD(this);
    raiz->addWidget(FrameBtnsCRUD1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar")));
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    talvex::fiscal::Maiusculas(edtPesquisa);
    busca->addWidget(edtPesquisa);
    raiz->addLayout(busca);

    auto* corpo = new QHBoxLayout;
    dbgMesas = new TDBGrid;
    dbgMesas->setObjectName(QStringLiteral("dbgMesas"));
    dbgMesas->SetDataSource(Dados->FonteLista());
    dbgMesas->Model()->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    corpo->addWidget(dbgMesas, 2);

    auto* lado = new QVBoxLayout;
    auto* formUuid = new QFormLayout;
    // The UUID box reads the same source as the grid, so it follows the grid's current row.
    edtUUID = talvex::fiscal::CampoTexto(formUuid, QStringLiteral("UUID da Mesa"), Dados->FonteLista(),
                                         QStringLiteral("CADAP_UUID"), QStringLiteral("edtUUID"));
    lado->addLayout(formUuid);
    pnlQRCode = new QWidget;
    pnlQRCode->setObjectName(QStringLiteral("pnlQRCode"));
    pnlQRCode->setMinimumSize(200, 200);
    // The panel is a plain QWidget, so its painting is taken over in eventFilter instead of in a
    // subclass.
    pnlQRCode->installEventFilter(this);
    lado->addWidget(pnlQRCode, 1);

    auto* faixa = new QGroupBox(QStringLiteral("Informe a faixa de numeração de comandas"));
    auto* linhaFaixa = new QHBoxLayout(faixa);
    // The pattern also accepts an empty box, so Impressao can receive empty limits; six digits
    // allow at most 999999. Each validator is owned by its edit and goes with it.
    const auto soDigitos = [](QLineEdit* e, const char* nome) {
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(6);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    };
    edtDe = new QLineEdit;
    soDigitos(edtDe, "edtDe");
    edtAte = new QLineEdit;
    soDigitos(edtAte, "edtAte");
    linhaFaixa->addWidget(new QLabel(QStringLiteral("De:")));
    linhaFaixa->addWidget(edtDe);
    linhaFaixa->addWidget(new QLabel(QStringLiteral("Até:")));
    linhaFaixa->addWidget(edtAte);
    lado->addWidget(faixa);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir QRCode"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    lado->addWidget(btnImprimir);
    corpo->addLayout(lado, 1);
    raiz->addLayout(corpo);

    talvex::fiscal::ConectarBotoes(
        FrameBtnsCRUD1, this, [this] { spbAdicionarClick(); }, [this] { spbSalvarClick(); },
        [this] { spbCancelarClick(); }, [this] { spbEditarClick(); }, [this] { spbExcluirClick(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Listar(); });
    connect(dbgMesas, &QAbstractItemView::clicked, this, [this] { GerarQRCode(TTipoQRCode::qrMesa); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    // A move to another table ends the transaction the listing read in.
    Dados->Lista().AfterScroll = [this](TDataSet&) { Dados->Commit(); };

    // The first listing comes after the handlers are connected, and estado comes last because the
    // buttons follow the state the listing leaves.
    Listar();
    estado();
}

TFrmMesas::~TFrmMesas() {
    // The hook captures this and uses Dados; it is cleared before Dados is destroyed, so that a
    // scroll raised during the teardown cannot run it.
    Dados->Lista().AfterScroll = nullptr;
}

void TFrmMesas::Listar() {
    try {
        Dados->Listar(edtPesquisa->text());
    } catch (const ERUVeException& e) {
        MessageDlg(talvex::fiscal::TextoErro(e), mtError, {mbOK});
    }
}

void TFrmMesas::GerarQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData) {
    try {
        QRCodeBitmap = Dados->GerarQRCode(aTipoQRCode, aQRData);
    } catch (const ERUVeException& e) {
        // On failure the old image is dropped, so the panel turns white instead of showing another
        // table's code.
        QRCodeBitmap = QImage();
        MessageDlg(talvex::fiscal::TextoErro(e), mtError, {mbOK});
    }
    pnlQRCode->update();
}

bool TFrmMesas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlQRCode && event->type() == QEvent::Paint) {
        QPainter p(pnlQRCode);
        p.fillRect(pnlQRCode->rect(), Qt::white);
        if (!QRCodeBitmap.isNull()) {
            // The same factor both ways, so that the square fits the smaller side.
            const double fator = std::min(double(pnlQRCode->width()) / QRCodeBitmap.width(),
                                          double(pnlQRCode->height()) / QRCodeBitmap.height());
            // A 25-pixel image in a panel of 200 by 300 gives the factors 8 and 12; the smaller
            // one, 8, draws a square of 200 by 200 at the top left.
            p.drawImage(QRectF(0, 0, QRCodeBitmap.width() * fator, QRCodeBitmap.height() * fator),
                        QRCodeBitmap);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Called after the record commands, because this form does not subscribe to the dataset's state
// changes.
void TFrmMesas::estado() {
    FrameBtnsCRUD1->SetDataSetState(Dados->Lista().State());
    FrameBtnsCRUD1->Timer1Timer();
}

void TFrmMesas::spbAdicionarClick() {
    Dados->Adicionar();
    // The focus goes to the grid because the description is typed there.
    dbgMesas->setFocus();
    estado();
}

void TFrmMesas::spbEditarClick() {
    // Editing needs a current record; with the list closed or empty the click does nothing.
    if (!Dados->Lista().Active() || Dados->Lista().IsEmpty())
        return;
    Dados->Editar();
    dbgMesas->setFocus();
    estado();
}

void TFrmMesas::spbCancelarClick() {
    Dados->Cancelar();
    estado();
}

void TFrmMesas::spbSalvarClick() {
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->Salvar(); });
    // The buttons are set from the state Salvar leaves, not from an assumption that it succeeded.
    estado();
}

void TFrmMesas::spbExcluirClick() {
    if (!Dados->Lista().Active() || Dados->Lista().IsEmpty())
        return;
    // Anything but an explicit yes, closing the dialog included, keeps the record.
    if (MessageDlg(QStringLiteral("ATENÇÃO: Confirma exclusão?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->Excluir(); });
    estado();
}

void TFrmMesas::btnImprimirClick() {
    talvex::fiscal::Tentar(QString(), [this] {
        // The report is prepared before it is handed over, so the handler gets finished pages. It
        // is held by a local of this lambda, so the handler must be done with it when it returns.
        auto rel = Dados->Impressao(edtDe->text(), edtAte->text());
        rel->Prepare();
        OnVisualizar(*rel);
    });
}
