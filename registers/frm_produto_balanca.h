#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TCustomIniFile;
class TFrmProduto;
class TRUVeCargaBal;

// "Balança": writes the scale load files of the chosen model from the products listed in the register.
class TFrmProdutoBalanca : public QDialog {
    Q_OBJECT
public:
    // `produtos`: the open "Produtos" screen, or none; `ini`: the configuration file beside the executable.
    TFrmProdutoBalanca(TFrmProduto* produtos, TCustomIniFile& ini, QWidget* parent = nullptr);
    ~TFrmProdutoBalanca() override;

    std::unique_ptr<TRUVeCargaBal> RUVeCargaBal;
    QComboBox* cbxModelo = nullptr;
    QLineEdit* edtDiretorio = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbProgresso = nullptr;
    QPushButton *btnDiretorio = nullptr, *btnGerar = nullptr, *btnFechar = nullptr;

    void EscolherDiretorio();
    void GerarArquivo();

private:
    TFrmProduto* m_produtos;
    TCustomIniFile& m_ini;
};
