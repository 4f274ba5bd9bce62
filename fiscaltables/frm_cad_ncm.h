/*
 * Declares a Qt screen that works on one data object, Dados, and keeps pointers to the tabs, grids
 * and bound controls it is made of. Its click methods form two groups: five for the main record,
 * and three with CBenef in their names for a second set of rows. The private methods split the
 * building of the tabs from the connecting and the refreshing.
 */
#pragma once

#include <QWidget>
#include <memory>

class TDataSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBNumericEdit;
class TFrameBtnsCRUD;

namespace talvex::fiscal {
struct ConsultasFiscais;
class CadastroNCM;
class TDBNavegador;
} // namespace talvex::fiscal

// The NCM register with its per-state rates, IBS/CBS situation and classification, and benefit codes.
class TfrmCadNCM : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCadNCM(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    // Defined out of line because CadastroNCM is only forward-declared here, and unique_ptr needs
    // the complete type to delete it.
    ~TfrmCadNCM() override;

    std::unique_ptr<talvex::fiscal::CadastroNCM> Dados;
    // Unlike Dados, the pointers from here on are plain ones that delete nothing. They start null,
    // so none may be used before it is assigned.
    QTabWidget *pgcNCM = nullptr, *pgcCadastro = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr, *tbsDados = nullptr, *tbsIBSCBS = nullptr,
            *tbsCBenef = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid *dbgNCM = nullptr, *dbgCBenef = nullptr;
    TDBEdit *edtCodigo = nullptr, *edtDescricao = nullptr, *edtUF = nullptr, *edtCST = nullptr,
            *edtCBenef = nullptr;
    TDBComboBox* cbxEmpresa = nullptr;
    QComboBox* cbxUF = nullptr; // the state whose rates the five fields below edit
    TDBNumericEdit *edtIcms = nullptr, *edtIcmsRed = nullptr, *edtIva = nullptr, *edtDescIva = nullptr,
                   *edtCalcIva = nullptr;
    TDBLookupComboBox *lcbCstIbsCbs = nullptr, *lcbClassTrib = nullptr;
    QLabel *lblDescCst = nullptr, *lblDescClass = nullptr;
    TFrameBtnsCRUD *FrameBtnsCRUD1 = nullptr, *FrameBtnsCBenef = nullptr;
    talvex::fiscal::TDBNavegador* Navegador = nullptr;

    void Listar();
    void spbAdicionarClick();
    void spbSalvarClick();
    void spbCancelarClick();
    void spbEditarClick();
    void spbExcluirClick();
    void spbAdicionarCBenefClick();
    void spbSalvarCBenefClick();
    void spbExcluirCBenefClick();

private:
    void montarAbaDados(TDataSource* r);
    void montarAbaIbsCbs(TDataSource* r);
    void montarAbaBeneficios();
    void ligar();
    void estado();
    void ufMudou();
    void descricoes();
};
