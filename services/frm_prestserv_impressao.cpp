#include "services/frm_prestserv_impressao.h"

#include "data/utils.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/telas_comuns.h"
#include "sales/venda_impressos.h"
#include "services/comprovante_pos_servico.h"
#include "services/frm_prestserv.h"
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

} // namespace

void MontarImpressaoDocumento(Tfrmprestserv& t, QVBoxLayout& coluna) {
    auto* linha = new QHBoxLayout;
    t.BitBtn1 = botao(&t, QStringLiteral("O&rdem Serviço"), "BitBtn1");
    t.BitBtn4 = botao(&t, QStringLiteral("&Pedido..."), "BitBtn4");
    t.BitBtnEMAIL = botao(&t, QStringLiteral("E-&mail"), "BitBtnEMAIL");
    for (QPushButton* b : {t.BitBtn1, t.BitBtn4, t.BitBtnEMAIL})
        linha->addWidget(b);
    auto* impressora = new QGroupBox(&t);
    auto* hi = new QHBoxLayout(impressora);
    hi->setContentsMargins(6, 0, 6, 0);
    t.RBPrnJato = new QRadioButton(QStringLiteral("Jato/Laser"), impressora);
    t.RBPrnJato->setObjectName(QStringLiteral("RBPrnJato"));
    t.RBPrnJato->setChecked(true);
    t.RBPrnNaoFiscal = new QRadioButton(QStringLiteral("Não Fiscal"), impressora);
    t.RBPrnNaoFiscal->setObjectName(QStringLiteral("RBPrnNaoFiscal"));
    hi->addWidget(t.RBPrnJato);
    hi->addWidget(t.RBPrnNaoFiscal);
    linha->addWidget(impressora);
    t.CheckBoxDup = caixaImpressao(&t, QStringLiteral("Promi&ssória"), "CheckBoxDup");
    t.CheckBoxRelServ = caixaImpressao(&t, QStringLiteral("Preenc&her OS"), "CheckBoxRelServ");
    t.CheckBoxOCULTACUSTO = caixaImpressao(&t, QStringLiteral("Oc&ultar Valores"), "CheckBoxOCULTACUSTO");
    for (QCheckBox* c : {t.CheckBoxDup, t.CheckBoxRelServ, t.CheckBoxOCULTACUSTO})
        linha->addWidget(c);
    linha->addStretch();
    // Right under the command row, so that both stay in sight. It shares the header's place in the column,
    // so the column's other rows keep the positions the layouts' documents insert theirs at.
    auto* bloco = new QVBoxLayout;
    bloco->setContentsMargins(0, 0, 0, 0);
    bloco->addLayout(linha);
    if (QLayoutItem* cabecalho = coluna.count() > 1 ? coluna.takeAt(1) : nullptr) {
        if (QLayout* l = cabecalho->layout()) {
            l->setParent(nullptr);
            bloco->addLayout(l);
        } else {
            bloco->addItem(cabecalho);
        }
    }
    coluna.insertLayout(1, bloco);

    QObject::connect(t.BitBtn1, &QPushButton::clicked, &t, &Tfrmprestserv::BitBtn1Click);
    QObject::connect(t.BitBtn4, &QPushButton::clicked, &t, &Tfrmprestserv::BitBtn4Click);
    QObject::connect(t.BitBtnEMAIL, &QPushButton::clicked, &t, &Tfrmprestserv::BitBtnEMAILClick);
    QObject::connect(t.DBGrid3, &QAbstractItemView::doubleClicked, &t, &Tfrmprestserv::DBGrid3DblClick);
}

void BotoesImpressaoDocumento(Tfrmprestserv& t, bool editando) {
    for (QPushButton* b : {t.BitBtn1, t.BitBtn4, t.BitBtnEMAIL})
        if (b)
            b->setEnabled(!editando);
}

} // namespace talvex::services

using namespace talvex::services;

void Tfrmprestserv::BitBtn1Click() {
    const int cod = ordemNaTela(*this);
    if (cod <= 0)
        return;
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
        TRUVePosPrinter* impressora = ImpressoraPos ? ImpressoraPos() : nullptr;
        TCustomIniFile* ini = IniPos ? IniPos() : nullptr;
        if (!impressora || !ini)
            throw ERUVeException(QStringLiteral("Impressora não configurada."));
        const TUtils utils;
        const auto dados = LerComprovantePosServico(Dados().Conexao(), cod, Dados().Sessao().CodEmpresa);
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
    const int id = v.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    if (id <= 0)
        return; // an instalment not saved yet has no receipt
    const int cli = Dados().ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).AsInteger();
    protegido([&] { impressosDoDocumento().ComprovantePagamento(id, cli, Dados().Sessao().CodEmpresa); });
}
