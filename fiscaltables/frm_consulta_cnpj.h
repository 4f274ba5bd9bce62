#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QListWidget;
class TConsultaCNPJ;
class TDBQuery;

namespace talvex::fiscal {
class ConsultaCNPJDados;
struct ConsultasFiscais;
} // namespace talvex::fiscal

// "Consulta de CNPJ": the registration data of the CNPJ in EditCNPJ, looked up when the screen shows, with
// the offer to copy it into the supplier and company records being edited.
class TFrmConsultaCNPJ : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaCNPJ(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    ~TFrmConsultaCNPJ() override;

    // The data of the last lookup (null before one answered).
    std::unique_ptr<TConsultaCNPJ> DadosCNPJ;
    std::unique_ptr<talvex::fiscal::ConsultaCNPJDados> Dados;
    int CodCidade = 0;
    // The records of the suppliers' and companies' screens when those are open; null otherwise.
    TDBQuery* Fornecedor = nullptr;
    TDBQuery* Empresa = nullptr;

    QLineEdit *EditCNPJ = nullptr, *EditTipo = nullptr, *EditRazaoSocial = nullptr, *EditPorte = nullptr,
              *EditAbertura = nullptr, *EditFantasia = nullptr, *EditLogradouro = nullptr,
              *EditNumero = nullptr, *EditComplemento = nullptr, *EditBairro = nullptr, *EditCidade = nullptr,
              *EditUF = nullptr, *EditCEP = nullptr, *EditSituacao = nullptr, *EditCNAEPrincipal = nullptr,
              *EditEmail = nullptr, *EditTelefones = nullptr;
    QListWidget* ListCNAESecundario = nullptr;

    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_consultado = false;
};
