// The service-order document's printouts and mail: its print row and the handlers behind it.
#include "services/frm_prestserv.h"

#include "data/utils.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/telas_comuns.h"
#include "sales/venda_impressos.h"
#include "services/comprovante_pos_servico.h"
#include "services/impressos_documento_os.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::ui::tela::botao;
using talvex::ui::tela::protegido;

namespace talvex::services {

namespace {

// Gives the installed printouts or throws, so callers can use the reference without a null test.
// Its callers run it inside protegido, so the exception is raised within that helper.
IImpressosDocumentoOS& impressosDoDocumento() {
    if (!ImpressosDocumentoOS())
        throw ERUVeException(QStringLiteral("As impressões de ordens de serviço não estão instaladas nesta "
                                            "versão. Atualize o programa para imprimir."));
    return *ImpressosDocumentoOS();
}

// The order on screen, 0 while none is saved or it is being edited.
int ordemNaTela(Tfrmprestserv& t) {
    return t.Dados().Editando() ? 0 : t.Dados().CodServ();
}

QCheckBox* caixaImpressao(QWidget* pai, const QString& texto, const char* nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The row of the screen's column that holds the widget.
QHBoxLayout* linhaComWidget(QLayout& coluna, QWidget* w) {
    // Looks one level deep: plain widgets in the column give a null layout and are passed over,
    // and a row matches if it holds w directly. A null w skips the loop and gives nullptr.
    for (int i = 0; w && i < coluna.count(); ++i)
        if (auto* linha = qobject_cast<QHBoxLayout*>(coluna.itemAt(i)->layout());
            linha && linha->indexOf(w) >= 0)
            return linha;
    return nullptr;
}

} // namespace

} // namespace talvex::services

using namespace talvex::services;

void Tfrmprestserv::MontarImpressao() {
    // The buttons join the editing commands. Their options go beside the price-list choice at the foot,
    // whose boxes are taller than they are, so the document keeps its height on every layout.
    int k = LinhaComandos->indexOf(BitBtnImp) + 1;
    BitBtn1 = botao(this, QStringLiteral("O&rdem Serviço"), "BitBtn1");
    BitBtn4 = botao(this, QStringLiteral("&Pedido..."), "BitBtn4");
    BitBtnEMAIL = botao(this, QStringLiteral("E-&mail"), "BitBtnEMAIL");
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtnEMAIL})
        LinhaComandos->insertWidget(k++, b);
    // rbVista sits in a container, so the row is searched for that container, not for the radio
    // button itself. If no row holds it, the options go to LinhaSaidas.
    QHBoxLayout* pe = linhaComWidget(*layout(), rbVista->parentWidget());
    if (!pe)
        pe = LinhaSaidas;
    // Keeps a closing stretch at the end of the row. With four items, the last a spacer, i is 3:
    // the printer group takes index 3, the check boxes 4 to 6 and the spacer moves to 7. Without a
    // spacer the options are appended.
    int i = pe->count() > 0 && pe->itemAt(pe->count() - 1)->spacerItem() ? pe->count() - 1 : pe->count();
    auto* impressora = new QGroupBox(this);
    auto* hi = new QHBoxLayout(impressora);
    RBPrnJato = new QRadioButton(QStringLiteral("Jato/Laser"), impressora);
    RBPrnJato->setObjectName(QStringLiteral("RBPrnJato"));
    // The two radio buttons share one parent, so Qt unchecks one when the other is chosen. One
    // starts checked, and BitBtn4Click needs to read RBPrnJato alone.
    RBPrnJato->setChecked(true);
    RBPrnNaoFiscal = new QRadioButton(QStringLiteral("Não Fiscal"), impressora);
    RBPrnNaoFiscal->setObjectName(QStringLiteral("RBPrnNaoFiscal"));
    hi->addWidget(RBPrnJato);
    hi->addWidget(RBPrnNaoFiscal);
    pe->insertWidget(i++, impressora);
    CheckBoxDup = caixaImpressao(this, QStringLiteral("Promi&ssória"), "CheckBoxDup");
    CheckBoxRelServ = caixaImpressao(this, QStringLiteral("Preenc&her OS"), "CheckBoxRelServ");
    CheckBoxOCULTACUSTO = caixaImpressao(this, QStringLiteral("Oc&ultar Valores"), "CheckBoxOCULTACUSTO");
    for (QCheckBox* c : {CheckBoxDup, CheckBoxRelServ, CheckBoxOCULTACUSTO})
        pe->insertWidget(i++, c);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmprestserv::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmprestserv::BitBtn4Click);
    connect(BitBtnEMAIL, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnEMAILClick);
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &Tfrmprestserv::DBGrid3DblClick);
}

// Hiding the parent of RBPrnJato takes both printer choices and their frame away. There is no null
// test, so MontarImpressao must have run first.
void Tfrmprestserv::OcultarImpressao() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn1, BitBtn4, BitBtnEMAIL, RBPrnJato->parentWidget(),
                                         CheckBoxDup, CheckBoxRelServ, CheckBoxOCULTACUSTO})
        w->hide();
}

void Tfrmprestserv::BotoesImpressao(bool editando) {
    // The null test lets this be called before the buttons are created.
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtnEMAIL})
        if (b)
            b->setEnabled(!editando);
}

void Tfrmprestserv::BitBtn1Click() {
    const int cod = ordemNaTela(*this);
    if (cod <= 0)
        return;
    // The options are given by position: order 120 with just "Ocultar Valores" checked becomes
    // {120, true, false}.
    protegido([&] {
        impressosDoDocumento().OrdemServico(
            {cod, CheckBoxOCULTACUSTO->isChecked(), CheckBoxRelServ->isChecked()});
    });
}

void Tfrmprestserv::BitBtn4Click() {
    const int cod = ordemNaTela(*this);
    if (cod <= 0)
        return;
    if (RBPrnJato->isChecked()) {
        protegido([&] { impressosDoDocumento().ComprovanteServico(cod, CheckBoxDup->isChecked()); });
        return;
    }
    protegido([&] {
        const talvex::services::SessaoServicos& sessao = Dados().Sessao();
        // ImpressoraPos is a callable that may be empty, so it is tested before the call; a
        // missing printer or settings file stops the job before the order is read.
        TRUVePosPrinter* impressora = sessao.ImpressoraPos ? sessao.ImpressoraPos() : nullptr;
        TCustomIniFile* ini = sessao.IniPos;
        if (!impressora || !ini)
            throw ERUVeException(QStringLiteral("Impressora não configurada."));
        const TUtils utils;
        const auto dados = LerComprovantePosServico(Dados().Conexao(), cod, Dados().Sessao().CodEmpresa);
        // The data has been read into dados by now, and ordemNaTela gives 0 for an order being
        // edited, so no unsaved change of the order reaches this rollback.
        Dados().Conexao().Rollback(); // a read while browsing: nothing of the order is pending
        ImprimirComprovantePosServico(
            *impressora, *ini,
            MontarComprovantePosServico(dados, QDateTime::currentDateTime(),
                                        talvex::sales::ExtensoComprovante::De(utils)));
    });
}

void Tfrmprestserv::BitBtnEMAILClick() {
    if (ordemNaTela(*this) <= 0 || !AbrirEmail)
        return;
    protegido([&] { AbrirEmail(this); });
}

void Tfrmprestserv::DBGrid3DblClick() {
    TDBQuery& v = Dados().ZTVcto();
    if (!v.Active() || v.IsEmpty())
        return;
    // The receipt is for the dataset's current row, as the clicked index is not passed on. An
    // order being edited is not refused here: rows already saved have an ID above zero.
    const int id = v.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    if (id <= 0)
        return; // an instalment not saved yet has no receipt
    const int cli = Dados().ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).AsInteger();
    protegido([&] { impressosDoDocumento().ComprovantePagamento(id, cli, Dados().Sessao().CodEmpresa); });
}
