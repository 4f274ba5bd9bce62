/*
 * Shows a read-only dialog that looks up one CNPJ when it is first shown and spreads the answer
 * over its fields. The caller must put the number in EditCNPJ beforehand, and may set Fornecedor
 * and Empresa to have the data offered to those records. The constructor only builds the controls;
 * showEvent queues FormShow, which does the lookup, the filling and the copying, and reports
 * errors in a message.
 */
#include "fiscaltables/frm_consulta_cnpj.h"

#include "fiscaltables/consulta_cnpj.h"
#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using talvex::fiscal::ConsultaCNPJDados;

TFrmConsultaCNPJ::TFrmConsultaCNPJ(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QDialog(parent), Dados(std::make_unique<ConsultaCNPJDados>(c)) {
    setObjectName(QStringLiteral("FrmConsultaCNPJ"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0, coluna = 0;
    // Places a label and its edit in a grid four columns wide, moving to a new line when the field
    // no longer fits. Each line takes two grid rows, label above edit. After CNPJ, Tipo, Porte and
    // Abertura coluna is 4, so Razão Social with width 4 gives 4 + 4 > 4: linha becomes 1, coluna
    // 0, and the pair goes to rows 2 and 3. The order of the calls below therefore decides the
    // layout.
    const auto campo = [&](QLineEdit*& e, const char* rotulo, const char* nome, int largura = 1) {
        e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFrame(false);
        if (coluna + largura > 4) {
            ++linha;
            coluna = 0;
        }
        // Labels carry accents and are read as UTF-8; the object names are plain ASCII, so Latin-1
        // is enough for them.
        auto* l = new QLabel(QString::fromUtf8(rotulo));
        grade->addWidget(l, linha * 2, coluna, 1, largura);
        grade->addWidget(e, linha * 2 + 1, coluna, 1, largura);
        coluna += largura;
    };
    campo(EditCNPJ, "CNPJ", "EditCNPJ");
    campo(EditTipo, "Tipo", "EditTipo");
    campo(EditPorte, "Porte", "EditPorte");
    campo(EditAbertura, "Abertura", "EditAbertura");
    campo(EditRazaoSocial, "Razão Social", "EditRazaoSocial", 4);
    campo(EditFantasia, "Fantasia", "EditFantasia", 4);
    campo(EditLogradouro, "Logradouro", "EditLogradouro", 2);
    campo(EditNumero, "Número", "EditNumero");
    campo(EditComplemento, "Complemento", "EditComplemento");
    campo(EditBairro, "Bairro", "EditBairro");
    campo(EditCidade, "Cidade", "EditCidade");
    campo(EditUF, "UF", "EditUF");
    campo(EditCEP, "CEP", "EditCEP");
    campo(EditSituacao, "Situação", "EditSituacao");
    campo(EditCNAEPrincipal, "CNAE Principal", "EditCNAEPrincipal", 3);
    campo(EditEmail, "Endereço Eletrônico (E-mail)", "EditEmail", 2);
    campo(EditTelefones, "Telefones", "EditTelefones", 2);
    raiz->addLayout(grade);
    raiz->addWidget(new QLabel(QStringLiteral("CNAE Secundário(s)")));
    ListCNAESecundario = new QListWidget;
    ListCNAESecundario->setObjectName(QStringLiteral("ListCNAESecundario"));
    raiz->addWidget(ListCNAESecundario, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    raiz->addWidget(fechar, 0, Qt::AlignRight);
    resize(720, 560);
}

// Defaulted here, where consulta_cnpj.h is included, since the header only forward-declares the
// types its unique_ptr members delete.
TFrmConsultaCNPJ::~TFrmConsultaCNPJ() = default;

void TFrmConsultaCNPJ::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can receive more than one show event, for instance when hidden and shown again; the
    // flag keeps it to one lookup, even if that lookup fails.
    if (!m_consultado) {
        m_consultado = true;
        // After the window is drawn, so that the operator sees what is being looked up.
        QTimer::singleShot(0, this, &TFrmConsultaCNPJ::FormShow);
    }
}

void TFrmConsultaCNPJ::FormShow() {
    // Set here too, so that calling FormShow directly before the dialog is shown also counts as
    // the lookup and showEvent does not queue another.
    m_consultado = true;
    try {
        talvex::fiscal::Ampulheta ampulheta;
        // If Consultar throws, the assignment does not happen and DadosCNPJ keeps what it held
        // before.
        DadosCNPJ = Dados->Consultar(EditCNPJ->text());
        const TConsultaCNPJ& d = *DadosCNPJ;
        EditTipo->setText(d.tipo);
        EditRazaoSocial->setText(d.nome);
        EditPorte->setText(d.porte);
        EditAbertura->setText(d.abertura);
        EditFantasia->setText(d.fantasia);
        EditLogradouro->setText(d.logradouro);
        EditNumero->setText(d.numero);
        EditComplemento->setText(d.complemento);
        EditBairro->setText(d.bairro);
        EditCidade->setText(d.municipio);
        EditUF->setText(d.uf);
        EditCEP->setText(d.cep);
        EditSituacao->setText(d.situacao);
        // Without a main activity front() below would be invalid. Leaving here keeps the fields
        // already filled, but skips the rest, the city code and both copy offers; the service's
        // own message is preferred when it sent one.
        if (d.atividade_principal.empty())
            throw ERUVeException(d.message.isEmpty()
                                     ? QStringLiteral("A resposta não traz a atividade principal.")
                                     : d.message);
        EditCNAEPrincipal->setText(d.atividade_principal.front().code + QStringLiteral("  ") +
                                   d.atividade_principal.front().text);
        EditEmail->setText(d.email);
        EditTelefones->setText(d.telefone);
        ListCNAESecundario->clear();
        for (const TAtividadesSecundarias& a : d.atividades_secundarias)
            ListCNAESecundario->addItem(a.code + QStringLiteral("  ") + a.text);
        // Must come before the offers, as both copies take the city code.
        CodCidade = Dados->CodigoCidade(d.municipio);
        // The null test comes first, so no question is asked when there is no record to update.
        // The two offers are independent: with both records set, the operator answers twice.
        if (Fornecedor && MessageDlg(QStringLiteral("ATENÇÃO: Atualizar o cadastro do fornecedor?"),
                                     mtConfirmation, mbYesNo) == mrYes)
            ConsultaCNPJDados::CopiarFornecedor(*Fornecedor, d, CodCidade);
        if (Empresa && MessageDlg(QStringLiteral("ATENÇÃO: Atualizar o cadastro da empresa?"), mtConfirmation,
                                  mbYesNo) == mrYes)
            ConsultaCNPJDados::CopiarEmpresa(*Empresa, d, CodCidade);
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro na requisição para a API da Receita Federal!") +
                       talvex::fiscal::TextoErro(e),
                   mtError, {mbOK});
    }
}
