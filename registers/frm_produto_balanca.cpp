/*
 * Lets the operator choose a scale model and a folder, then writes the load files from the data of
 * the product screen. Both choices are restored from the configuration file when the dialog is
 * built and written back as they change. Generation refills the product list of the load
 * component, which reports back through a callback that drives the label and the progress bar.
 */
#include "registers/frm_produto_balanca.h"

#include "components/ruve_carga_bal.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "registers/frm_produto.h"
#include "registers/produto_balanca.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const char* const kSecao = "BALANCA";

} // namespace

// The dialog owns the load component but only borrows the product screen and the ini object; the
// ini must outlive it, as the destructor still uses it.
TFrmProdutoBalanca::TFrmProdutoBalanca(TFrmProduto* produtos, TCustomIniFile& ini, QWidget* parent)
    : QDialog(parent), RUVeCargaBal(std::make_unique<TRUVeCargaBal>()), m_produtos(produtos), m_ini(ini) {
    setObjectName(QStringLiteral("FrmProdutoBalanca"));
    setWindowTitle(QString::fromUtf8("Balança"));
    setModal(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Modelo"), this), 0, 0);
    cbxModelo = new QComboBox(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    g->addWidget(cbxModelo, 0, 1, 1, 2);
    g->addWidget(new QLabel(QString::fromUtf8("Diretório onde serão gerados os arquivos"), this), 1, 0, 1, 3);
    edtDiretorio = new QLineEdit(this);
    edtDiretorio->setObjectName(QStringLiteral("edtDiretorio"));
    g->addWidget(edtDiretorio, 2, 0, 1, 2);
    btnDiretorio = new QPushButton(QStringLiteral("..."), this);
    btnDiretorio->setObjectName(QStringLiteral("btnDiretorio"));
    g->addWidget(btnDiretorio, 2, 2);
    lblStatus = new QLabel(QString::fromUtf8("Progresso Geração Arquivo"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    g->addWidget(lblStatus, 3, 0, 1, 3);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    g->addWidget(pbProgresso, 4, 0, 1, 3);
    btnGerar = new QPushButton(QStringLiteral("Gerar arquivo"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    g->addWidget(btnGerar, 5, 1);
    g->addWidget(btnFechar, 5, 2);

    edtDiretorio->clear();
    // GerarArquivo casts the combo index straight to the enum, so the items must follow the enum
    // order, starting from value 0.
    for (int m = int(TRUVeCargaBalModelo::modFilizola); m <= int(TRUVeCargaBalModelo::modTriunfoRdc429); ++m)
        cbxModelo->addItem(TRUVeCargaBal::NomeModelo(TRUVeCargaBalModelo(m)));
    const int modelo = m_ini.ReadInteger(QString::fromLatin1(kSecao), QStringLiteral("MODELO"), 0);
    // A stored number outside the list, such as -1 or one equal to the item count, falls back to
    // the first model.
    cbxModelo->setCurrentIndex(modelo >= 0 && modelo < cbxModelo->count() ? modelo : 0);
    edtDiretorio->setText(
        m_ini.ReadString(QString::fromLatin1(kSecao), QStringLiteral("CAMINHO_ARQUIVO"), QString()));

    // Connected after the stored model is selected, so restoring it does not write to the ini. An
    // index of -1 means no selection and is not stored.
    connect(cbxModelo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            m_ini.WriteInteger(QString::fromLatin1(kSecao), QStringLiteral("MODELO"), i);
    });
    connect(btnDiretorio, &QPushButton::clicked, this, &TFrmProdutoBalanca::EscolherDiretorio);
    connect(btnGerar, &QPushButton::clicked, this, &TFrmProdutoBalanca::GerarArquivo);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    RUVeCargaBal->OnProgresso = [this](const QString& mensagem, int atual, int total) {
        lblStatus->setText(mensagem);
        // A maximum of 0 would turn the bar into Qt's busy indicator, so the total is at least 1.
        // A report of 7 out of 5 shows as 5 of 5, and 0 of 0 as an empty bar.
        pbProgresso->setMaximum(qMax(total, 1));
        pbProgresso->setValue(qMin(atual, qMax(total, 1)));
        // Generation runs inside the button's click handler, so without this call the label would
        // not repaint until it ended.
        QApplication::processEvents();
    };
}

TFrmProdutoBalanca::~TFrmProdutoBalanca() {
    RUVeCargaBal->OnProgresso = nullptr;
    m_ini.UpdateFile();
}

// Cancelling leaves both the field and the ini untouched; the folder is stored only after a
// confirmed pick.
void TFrmProdutoBalanca::EscolherDiretorio() {
    QString pasta = edtDiretorio->text();
    if (!SelectDirectory(QString::fromUtf8("Selecione o diretório onde serão gerados os arquivos:"),
                         QString(), pasta))
        return;
    edtDiretorio->setText(pasta);
    m_ini.WriteString(QString::fromLatin1(kSecao), QStringLiteral("CAMINHO_ARQUIVO"), pasta);
}

void TFrmProdutoBalanca::GerarArquivo() {
    try {
        // With nothing selected the index is -1, which qMax turns into the first model.
        RUVeCargaBal->Modelo = TRUVeCargaBalModelo(qMax(0, cbxModelo->currentIndex()));
        // The component lives as long as the dialog, so a second run would otherwise start with
        // the products of the first.
        RUVeCargaBal->Produtos.Clear();
        // Without a product screen the list stays empty, and the generator is still called with
        // it.
        if (m_produtos)
            talvex::registers::PreencherCargaBalanca(*RUVeCargaBal, *m_produtos->Dados);
        RUVeCargaBal->GerarArquivos(edtDiretorio->text());
        ShowMessage(QStringLiteral("Arquivo gerado com sucesso!"));
    } catch (const ERUVeException& e) {
        // This exception type carries its text as a QString; the handler below has to decode the
        // bytes of what() as UTF-8.
        ShowMessage(QStringLiteral("Ocorreu o seguinte erro:\n") + e.Message());
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("Ocorreu o seguinte erro:\n") + QString::fromUtf8(e.what()));
    }
}
