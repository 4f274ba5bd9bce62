#pragma once

#include "commerce/delivery/frm_base_cadastro.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"

#include <memory>

namespace talvex::commerce {
class RotasDados;
}

// "Rotas": the delivery routes and their cities. Every change is stored at once on the screen's own
// connection, so other workstations see it.
class TfrmRotas : public TfrmBaseCadastro,
                  public talvex::registers::DestinoEscolha,
                  public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    TfrmRotas(const talvex::registers::SessaoBanco& sessao, QWidget* parent = nullptr);
    ~TfrmRotas() override;

    talvex::commerce::RotasDados& Dados() const { return *m_dados; }

    // Opens the city picker ("Consultar Cidades") modally; its choice comes back through ReceberCidades.
    // Tests answer it in place of a person.
    std::function<void(TfrmRotas& tela)> AbrirSeletorCidades;
    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override;

    void AdicionarRota();
    void AdicionarCidade();
    void ExcluirRota();
    void ExcluirCidade();
    void Fechar();

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    void PaginaMudou(int pagina) override;

private:
    talvex::registers::SessaoBanco m_sessao;
    std::unique_ptr<talvex::commerce::RotasDados> m_dados;
    QList<int> m_escolhidas;
    bool m_escolhendo = false;
};
