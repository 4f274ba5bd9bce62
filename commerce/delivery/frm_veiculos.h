#pragma once

#include "commerce/delivery/frm_base_cadastro.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/consulta_produto_dados.h"

#include <memory>

class QGroupBox;
class TDBComboBox;

namespace talvex::commerce {
class VeiculosDados;
}

// "Veículos": the delivery vehicles (the vehicle register of the manifests too). A valid vehicle is stored
// and committed as it is posted; a deleted one goes at once.
class TfrmVeiculos : public TfrmBaseCadastro, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    TfrmVeiculos(const talvex::registers::SessaoBanco& sessao, QWidget* parent = nullptr);
    ~TfrmVeiculos() override;

    talvex::commerce::VeiculosDados& Dados() const { return *m_dados; }

    TDBEdit *edtModelo = nullptr, *edtPlaca = nullptr, *edtTara = nullptr, *edtCapKg = nullptr,
            *edtCapM3 = nullptr, *edtUF = nullptr, *edtRenavam = nullptr, *edtCPF = nullptr,
            *edtRNTRC = nullptr, *edtNomeProprietario = nullptr, *edtUFProprietario = nullptr,
            *edtIE = nullptr;
    TDBComboBox *cbxTipoRodado = nullptr, *cbxTipoCarroceria = nullptr, *cbxTipoVeiculo = nullptr,
                *cbxTipoPropriedade = nullptr, *cbxTipoProprietario = nullptr;
    QGroupBox* grpProprietario = nullptr;

    void Adicionar();
    void Excluir();
    // Validates and stores; a missing item is warned and page "Cadastro" shown again.
    bool Salvar();
    // Stores the pending vehicle, or warns and drops it when it is incomplete, then closes.
    void Fechar();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    void PaginaMudou(int pagina) override;

private:
    std::unique_ptr<talvex::commerce::VeiculosDados> m_dados;
};
