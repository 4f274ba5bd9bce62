#pragma once

#include "../app/users_fixture.h"
#include "produto_fixture.h"

namespace talvex::test {

// The product tables and the register's satellites emptied before each test.
class SatelitesTeste : public ProdutoTeste {
protected:
    void SetUp() override {
        ProdutoTeste::SetUp();
        for (const char* t :
             {"ESTOQUE_PRODUTO", "ESTOQUE_LOCALIDADE", "log_produto", "IMAGEM_PRODUTO", "AUX_ETIQUETA",
              "CADCLASSE", "CADSUBCLASSE", "CADFAMILIA", "CADTIPOREF", "precificacao", "produto_precificacao",
              "BONIFICACAO", "CADROTEIRO_FAB", "CADMAQUINA_FAB", "CADFASE", "CADMAQUINA", "PROD_FORN"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
    }
    static int numero(const QString& sql) { return valor(sql).toInt(); }
    // A login of the group "user" with the product register's rights as "Gerar Permissões" gives them
    // (insertion as `insercao` says), as a session of the register.
    registers::SessaoBanco operador(RolesDeTeste& papeis, const QString& base) {
        const QString senha = papeis.criar(base, QString(), QStringLiteral("user"));
        registers::SessaoBanco s = sessao;
        s.Usuario = RolesDeTeste::nome(base);
        s.Senha = senha;
        direitos(papeis, s.Usuario, QStringLiteral("S"));
        return s;
    }
    static void direitos(RolesDeTeste& papeis, const QString& usuario, const QString& insercao) {
        auto c = papeis.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario(c.get()).ExecutarDireitos(
            TextoDireitos(TabelasDaArea(QStringLiteral("Cadastro - Produtos"), QStringLiteral("Talvex")),
                          usuario, insercao, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        c->Commit();
    }
};

} // namespace talvex::test
